#pragma once
// After a panel has recorded a change of a partner's child, marks the partner's general data as updated and
// (except for the comment) submits the partner, on a thread of its own and only when connected, with a
// network, and when the partner has no replay outstanding and no unsubmitted change of its own. Nothing is
// shown either way: what stays pending goes with a later submission.
#include <QString>

class PVGeneralDataSend {
public:
    enum class Partner { PointOfSale, Distributor };
    enum class Outcome { Offline, Busy, Missing, Recorded, Submitted, Failed };

    static bool mayRecord(bool connected, bool network, long long replayPending, bool pending) {
        return connected && network && replayPending == 0 && !pending;
    }
    // On the calling thread (tests, and the thread start() begins).
    static Outcome run(const QString& key, Partner partner, bool submit);
    static void start(const QString& key, Partner partner, bool submit);
};
