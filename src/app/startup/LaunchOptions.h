#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks of this run of the application.
struct LaunchOptions {
    QString dataDir;                      // --data-dir DIR
    QString screenshotPath;               // --screenshot FILE: save what the window shows, then go on
    std::optional<int> quitAfterSeconds;  // --quit-after N: leave after N seconds (headless runs)
    bool portrait = false;                // --portrait: start as a tablet held upright (768x1024)
    QStringList plainSettings;            // --set key=value (repeatable)
    QStringList secretSettingKeys;        // --set-secret key: the value is read from standard input
    QString error;                        // set when the command line is malformed

    static LaunchOptions parse(const QStringList& arguments);
};
