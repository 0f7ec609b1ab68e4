#pragma once
// What the last-finished and next-planned activity cards show, read once from the activity: the type and date,
// the managers, the results (with the activation a result refers to) or the objectives, and the comment.
#include <QList>
#include <QString>

#include <memory>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;

struct PVActivityCardContent {
    struct Row {
        QString title;
        QString value;   // the value label
        QString detail;  // the cell's detail text (the activation of a result)
        bool comment = false;
        QString commentLabel, commentText;
        int height() const { return comment ? 140 : 40; }
    };
    struct Section {
        QString title;
        QList<Row> rows;
    };
    QList<Section> sections;

    // A finished activity: closed, or open and finished on the device.
    static PVActivityCardContent lastActivity(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& closed);
    static PVActivityCardContent lastActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& open);
    static PVActivityCardContent nextActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& open);
};
