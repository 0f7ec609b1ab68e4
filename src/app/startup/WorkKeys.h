#pragma once
// The user-defaults keys that carry the user's work (what is still to be sent or finished), as opposed to
// preferences and caches: a change of one is on disk before the screen that made it says it is done.
#include <QString>

#include <vector>

struct WorkKey {
    QString name;
    bool prefix = false;  // the key is `name` followed by an activity's or a task's id
    // It names rows of the package databases (work that goes out with them): it means nothing once they are lost.
    bool withDatabases = false;
};

class WorkKeys {
public:
    WorkKeys() = delete;

    static const std::vector<WorkKey>& all();
    static bool carriesWork(const QString& key);
    // The keys that hold customer data (the opened points of sale in the navigation history, the refused changes
    // with what they carried): kept encrypted, never in clear in the defaults' file.
    static const std::vector<QString>& privateKeys();
    // Makes every store of the process write these keys through, and keep the private ones encrypted.
    static void install();
    // The databases were set aside unread (their keys are lost): the work that would go out with them is dropped
    // too, as the user is told, instead of going out without them.
    static void forgetWorkOfLostDatabases();
};
