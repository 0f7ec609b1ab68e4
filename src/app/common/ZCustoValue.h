#pragma once
// One value of a value list as a picker shows it and hands it back: the list it belongs to (an attribute or a
// list's name), its code and its text.
#include <QString>

struct ZCustoValue {
    QString list;
    QString code;
    QString text;
    bool operator==(const ZCustoValue&) const = default;
};
