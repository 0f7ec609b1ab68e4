#pragma once
// The synchronization controller's record of one package: its name and how far the start-up has brought it
// (logged in, subscribed, reset operations queued, data downloaded).
#include <QString>

class ZPk {
public:
    ZPk() = default;
    explicit ZPk(QString name) : pkName(std::move(name)) {}

    QString pkName;             // the record's package name ("MV01", "CMKT", "JOQ00")
    bool isLogged = false;      // logged in ("Login Online")
    bool isSubscribed = false;  // subscribed on the middleware server
    bool isReset = false;       // the reset operations of its load-control objects are queued
    bool isCompleted = false;   // its data has been downloaded ("Descargado")

    // The record for the log: one line per field, each indented by 21 spaces.
    QString description() const;

    friend bool operator==(const ZPk&, const ZPk&) = default;
};
