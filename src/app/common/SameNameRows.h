#pragma once
// Rows a user picks one of, told apart: a name no other row has needs nothing beside it; a name several rows
// share gets its town, and the key where the town does not tell it from the others either.
#include <QString>
#include <vector>

class SameNameRows {
public:
    struct Row {
        QString name;
        QString town;
        QString key;
    };

    // What goes beside each row's name, in the rows' order; empty where the name alone is enough.
    static std::vector<QString> besideNames(const std::vector<Row>& rows);
};
