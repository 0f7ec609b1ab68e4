#pragma once
// A fresh MIRVO database per test, bound to the test's thread, with a server id range; distributors and
// their children delivered as a synchronization would deliver them; the replay queue as it goes up.
#include "support/PackageDbTest.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOOperationReplay.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_ADDRESS.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVORESELLER_CONTACT_PERSON.h"
#include "SUP_MIRVORESELLER_LDCTRL.h"
#include "SUP_MIRVORESELLER_LOGISTIC_DATA.h"
#include "SUP_MIRVORESELLER_MANAGER_DATA.h"
#include "SUP_MIRVORESELLER_PRESALES_DATA.h"
#include "SUP_MIRVORESELLER_STORE_ADDRESS.h"
#include "SUP_MIRVORESELLER_TYPE_CUST.h"

class ResellerTest : public testsupport::PackageDbTest<SUP_MIRVOMIRVODB> {
protected:
    std::shared_ptr<SUP_MIRVORESELLER> deliverReseller(std::int64_t key, const std::string& number,
                                                       const std::string& name = "Bebidas del Sur") {
        return deliver<SUP_MIRVORESELLER>(key, [&](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM(number);
            r.setNAME(name);
            r.setCITY(std::string("Sevilla"));
            r.setEMAIL(std::string("pedidos@bebidasdelsur.es"));
        });
    }

    // A delivered child of `root`: foreign key and number as the back end sends them.
    template <class T, class Fill>
    std::shared_ptr<T> deliverChild(std::int64_t key, const SUP_MIRVORESELLER& root, Fill fill) {
        return deliver<T>(key, [&](T& c) {
            c.setRESELLER1FK(root.surrogateKey());
            fill(c);
        });
    }

    std::shared_ptr<SUP_MIRVORESELLER_COMMENTS> deliverLine(std::int64_t key, const SUP_MIRVORESELLER& root,
                                                            const std::string& ind, const std::string& text) {
        return deliverChild<SUP_MIRVORESELLER_COMMENTS>(key, root, [&](SUP_MIRVORESELLER_COMMENTS& c) {
            c.setBP_NUMBER(root.RESLLER_NUM());
            c.setIND(ind);
            c.setTEXT(text);
        });
    }

    std::shared_ptr<SUP_MIRVORESELLER_CONTACT_PERSON> deliverContact(std::int64_t key, const SUP_MIRVORESELLER& root,
                                                                     const std::string& cp) {
        return deliverChild<SUP_MIRVORESELLER_CONTACT_PERSON>(key, root, [&](SUP_MIRVORESELLER_CONTACT_PERSON& c) {
            c.setBP_NUMBER(root.RESLLER_NUM());
            c.setCP_NUMBER(cp);
            c.setNAME_FIRST(std::string("Marta"));
        });
    }

    // The replay records written so far, oldest first.
    std::vector<Replay> replays() { return replaysOf<SUP_MIRVOOperationReplay>(); }
};
