#pragma once
// A fresh MIRVO database per test, bound to the test's thread, with a server id range; helpers that
// deliver rows as a synchronization would and read the replay queue.
#include "support/PackageDbTest.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOOperationReplay.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVOSTATUS.h"

class PdvTest : public testsupport::PackageDbTest<SUP_MIRVOMIRVODB> {
protected:
    std::shared_ptr<SUP_MIRVOPDV> deliverRoot(std::int64_t key, const std::string& pdvKey) {
        return deliver<SUP_MIRVOPDV>(key, [&](SUP_MIRVOPDV& p) {
            p.setPDV_KEY(pdvKey);
            p.setUSERID(std::string("REP01"));
            p.setGC_FNAME(std::string("Lucía"));
            p.setGC_LNAME(std::string("Martín"));
        });
    }

    // A delivered child row of `root`: foreign key and point-of-sale key as the back end sends them.
    template <class T, class Fill>
    std::shared_ptr<T> deliverChild(std::int64_t key, const SUP_MIRVOPDV& root, Fill fill) {
        return deliver<T>(key, [&](T& c) {
            c.setPDV1FK(root.surrogateKey());
            fill(c);
        });
    }

    // The replay records written so far, oldest first: (component, entity key, operation, parameters).
    std::vector<Replay> replays() { return replaysOf<SUP_MIRVOOperationReplay>(); }
};
