#pragma once
// One month of the activity history: its number and the partner's finished activities in it.
#include <QList>
#include <QString>

#include <memory>

struct ZActivityRef;

struct PVActivityMonth {
    // An activity of the month, as the history shows and opens it.
    struct Item {
        std::shared_ptr<ZActivityRef> activity;
        QString text;  // the row's text
    };
    int mes = 0;
    QList<Item> items;
};
