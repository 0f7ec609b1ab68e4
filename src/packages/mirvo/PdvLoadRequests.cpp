/*
 * Builds the fourteen child requests that go with one point of sale's download. Each block takes a
 * new row from getInstance, fills in its keys, ties it to the same root through setPDV1 and calls
 * its load operation last, once the row is complete. The blocks share nothing but the root and the
 * key. No transaction is opened and no error is caught here, so an exception in one block keeps
 * the later ones from running.
 */
#include "PdvLoadRequests.h"

#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "SUP_MIRVOSTATUS.h"

namespace mirvo {

// The same key goes in under two names: BP_NUMBER for the address, comment and contact person,
// PDV_KEY for the other rows. A new block must use the name its own row has.
void PdvLoadRequests::add(const std::shared_ptr<SUP_MIRVOPDV>& root, const std::string& key, const mobile::Date& startDay) {
    auto address = SUP_MIRVOPDV_ADDRESS::getInstance();
    address->setBP_NUMBER(key);
    address->setADDRNUMBER("");
    address->setPDV1(root);
    address->LOAD_PDV_ADDRESS();

    auto origins = SUP_MIRVOORIGINS::getInstance();
    origins->setPDV_KEY(key);
    origins->setCLID("");
    origins->setBP_ID("");
    origins->setPDV1(root);
    origins->LOAD_PDV_ORIGINS();

    // TEXT stays unset as well, so the row's cut to one line has nothing to work on.
    auto comment = SUP_MIRVOPDV_COMMENT::getInstance();  // no IND
    comment->setBP_NUMBER(key);
    comment->setPDV1(root);
    comment->LOAD_PDV_COMMENTS();

    auto comp = SUP_MIRVOPDV_VOL_POT_COMP::getInstance();
    comp->setPDV_KEY(key);
    comp->setCAT_COMP_FORMAT("");
    comp->setCAT_COMP_MAT("");
    comp->setPDV1(root);
    comp->LOAD_PDV_VOLPOT_COMP();

    auto own = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
    own->setPDV_KEY(key);
    own->setTYPE("");
    own->setCAT_PROP("");
    own->setPDV1(root);
    own->LOAD_PDV_VOLPOT_OWN();

    auto acum = SUP_MIRVOPDV_VOLCAT_ACUM::getInstance();
    acum->setPDV_KEY(key);
    acum->setPDV1(root);
    acum->setCATEGORY_ID("");
    acum->LOAD_PDV_VOLCAT_ACUM();

    auto contact = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
    contact->setBP_NUMBER(key);
    // A single space, unlike the empty text given to the other blocks' open keys.
    contact->setCP_NUMBER(" ");
    contact->setPDV1(root);
    contact->LOAD_PDV_CONTACT_PERSON();

    auto other = SUP_MIRVOOTHER_DATA::getInstance();
    other->setPDV_KEY(key);
    other->setPDV1(root);
    other->LOAD_PDV_OTHER_DATA();

    auto requestor = SUP_MIRVOREQUESTOR::getInstance();
    requestor->setPDV_KEY(key);
    requestor->setPDV1(root);
    requestor->LOAD_PDV_REQUESTOR();

    auto segmentation = SUP_MIRVOSEGMENTATION::getInstance();  // seven NOT NULL codes left unset
    segmentation->setPDV_KEY(key);
    segmentation->setPDV1(root);
    segmentation->LOAD_PDV_SEGMENTATION();

    auto multiline = SUP_MIRVOSEGMENTATION_MULTILINE::getInstance();
    multiline->setPDV_KEY(key);
    multiline->setPDV1(root);
    multiline->LOAD_PDV_SEGM_MULTILINE();

    auto status = SUP_MIRVOSTATUS::getInstance();
    status->setPDV_KEY(key);
    status->setPDV1(root);
    status->LOAD_PDV_STATUS();

    auto reseller = SUP_MIRVOPDV_RESELLER::getInstance();  // no DISTRIB_PREFER
    reseller->setPDV_KEY(key);
    reseller->setRESELLER_COD("");
    reseller->setPDV1(root);
    reseller->LOAD_PDV_RESELLERS();

    auto cond = SUP_MIRVOPDV_COMM_COND::getInstance();
    cond->setPDV_KEY(key);
    // The one value that comes from the caller besides the root and the key; it is passed on
    // unchanged.
    cond->setDATE_INI(startDay);
    cond->setPDV1(root);
    cond->LOAD_PDV_COMM_COND();
}

}  // namespace mirvo
