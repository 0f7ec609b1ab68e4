// The contact list's deletions as the team leader of a typology-1 point of sale makes them: a pending contact is
// refused with a warning and stays; a delivered one is recorded as deleted; a distributor's contact is recorded
// with its own delete operation, refused the same way while pending. Without the right the buttons are off.
#include "../shell/HomeDataSupport.h"
#include "../shell/ShellTestSupport.h"

#include "app/common/PdVItemSeleccionado.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVContactDetail.h"
#include "kit/controller/NavigationController.h"
#include "kit/controls/Button.h"
#include "support/TypingCheck.h"

#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVORESELLER.h"

#include <gtest/gtest.h>

namespace {

// Drives the contact list and the contact form against stored rows: a point of sale and a
// distributor with one delivered contact apiece, plus one contact created on the device. SetUp
// fills two databases in one directory and then selects the point of sale; that selection decides
// whether the panels may change anything. The tests act through the panels' own methods, let the
// work settle and compare the list with the records found by key. The keys given to deliver come
// back in the tests as find(2) and find(4), so they must change together.
const std::string kPdv = "0001000123";
const std::string kReseller = "D000000009";

class ContactPanelTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        set(QStringLiteral("ldap_user"), QStringLiteral("REP01"));
        data = std::make_unique<shelltest::HomeData>(dir_.path());
        testsupport::giveServerIds(*data->mirvo);
        joq = SUP_JOQ00JOQ00DB::newInstance(dir_.path());
        joq->createDatabase();
        // Taken after the database is created and held for the whole test, because the panels and
        // the selection read its rows later on.
        joqScope = std::make_unique<mobile::DatabaseScope>(joq);
        auto& d = *data;
        d.deliver<SUP_JOQ00PDV_JOQ>(joq, 1, [](SUP_JOQ00PDV_JOQ& p) {
            p.setPDV(kPdv);
            p.setUSERID("REP01");
            p.setTIPOLOGIA("01");
        });
        // Hangs from the row with key 1 above. This relation and the typology "01" together give
        // the selected user the right to change contacts, which the first test asserts before it
        // deletes anything.
        d.deliver<SUP_JOQ00PDV_JOQ_REL>(joq, 2, [](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV(kPdv);
            r.setUSERID("REP01");
            r.setRELTYP("ZPDVJE");
            r.setPDVJOQFK(1);
            r.setPDVJOQValid(true);
        });
        d.deliver<SUP_MIRVOPDV>(d.mirvo, 1, [](SUP_MIRVOPDV& p) { p.setPDV_KEY(kPdv); });
        // Key 2 is looked up again after the deletion, to see what was recorded on the row.
        d.deliver<SUP_MIRVOPDV_CONTACT_PERSON>(d.mirvo, 2, [](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setCP_NUMBER("0000000001");
            c.setBP_NUMBER(kPdv);
            c.setNAME_FIRST(std::string("Marta"));
            c.setPDV1FK(1);
            c.setPDV1Valid(true);
        });
        d.deliver<SUP_MIRVORESELLER>(d.mirvo, 3, [](SUP_MIRVORESELLER& r) { r.setRESLLER_NUM(kReseller); });
        d.deliver<SUP_MIRVORESELLER_CONTACT_PERSON>(d.mirvo, 4, [](SUP_MIRVORESELLER_CONTACT_PERSON& c) {
            c.setCP_NUMBER("0000000002");
            c.setBP_NUMBER(kReseller);
            c.setNAME_FIRST(std::string("Pablo"));
            c.setRESELLER1FK(3);
            c.setRESELLER1Valid(true);
        });
        // A contact created on the device and not sent yet.
        auto created = SUP_MIRVOPDV_CONTACT_PERSON::new_();
        created->setCP_NUMBER(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER(kPdv));
        created->setNAME_FIRST(std::string("Nuevo"));
        // Linked through the stored point of sale instead of foreign key fields, so that row must
        // have been delivered before. The link is set before the create operation is recorded.
        created->setPDV1(SUP_MIRVOPDV::findByPrimaryKey(kPdv));
        created->CREATE_PDV_CONTACT_PERSON();
        // Comes last, when the typology and relation rows are already stored.
        PdVItemSeleccionado::getInstance().update(QString::fromStdString(kPdv));
    }
    void TearDown() override {
        // The selection lives in one shared instance; left in place, it would carry over into the
        // next test.
        PdVItemSeleccionado::getInstance().reset();
        shelltest::ShellFixture::TearDown();
        // The scope ends before the databases are let go.
        joqScope.reset();
        data.reset();
    }
    // Finds a contact's row by first name, so the tests don't depend on the order in which the
    // list is sorted. Returns -1 when nobody has that name, and the first match when several do.
    int rowOf(const PVContact& panel, const QString& name) {
        for (std::size_t i = 0; i < panel.contactos().size(); ++i)
            if (panel.contactos()[i].value(PVContactPerson::Field::NameFirst) == name) return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<shelltest::HomeData> data;
    std::shared_ptr<mobile::Database> joq;
    std::unique_ptr<mobile::DatabaseScope> joqScope;
};

TEST_F(ContactPanelTest, PendingContactsAreRefusedOthersRecordedForBothPartners) {
    ASSERT_TRUE(PdVItemSeleccionado::getInstance().soy(0));
    PVContact pdv(kit::TableViewStyle::Grouped, QString::fromStdString(kPdv), PVContact::kZPDV);
    // The list is looked at after settling, here and again after a deletion.
    shelltest::settle();
    ASSERT_TRUE(pdv.mayChange());
    ASSERT_EQ(pdv.contactos().size(), 2u);

    // Refused means false is returned, one warning is shown and the list keeps its two contacts.
    EXPECT_FALSE(pdv.deleteRow(rowOf(pdv, QStringLiteral("Nuevo"))));
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts().first().message(), PVContact::kPending);
    // Closes the warning without animation, so that it does not stay open over the steps that
    // follow.
    kit::AlertView(kit::AlertTestHook::visibleAlerts().first()).dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(pdv.contactos().size(), 2u);

    EXPECT_TRUE(pdv.deleteRow(rowOf(pdv, QStringLiteral("Marta"))));
    shelltest::settle();
    EXPECT_EQ(pdv.contactos().size(), 1u) << "the deleted contact stays off the list read again";
    // The record is still found by its key after the deletion: it stays stored, pending with
    // change 'D', while the list leaves it out.
    auto gone = SUP_MIRVOPDV_CONTACT_PERSON::find(2);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->pending());
    EXPECT_EQ(gone->pendingChange(), u'D');

    // Built with an empty kind instead of kZPDV, which makes the panel treat the partner as a
    // distributor.
    PVContact reseller(kit::TableViewStyle::Grouped, QString::fromStdString(kReseller), QString());
    shelltest::settle();
    ASSERT_FALSE(reseller.isPdv());
    ASSERT_EQ(reseller.contactos().size(), 1u);
    EXPECT_TRUE(reseller.deleteRow(0));
    auto removed = SUP_MIRVORESELLER_CONTACT_PERSON::find(4);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->pendingChange(), u'D');
    // Listed again it is not: the deletion is recorded, not only taken off the table.
    reseller.refreshContacPersons();
    shelltest::settle();
    EXPECT_TRUE(reseller.contactos().empty());
}

TEST_F(ContactPanelTest, WithoutTheRightTheButtonsAreOffAndEliminarOnlyLeavesEditing) {
    PdVItemSeleccionado::getInstance().reset();  // no point of sale selected: typology 4, no role
    auto* pdv = new PVContact(kit::TableViewStyle::Grouped, QString::fromStdString(kPdv), PVContact::kZPDV);
    window = std::make_unique<kit::Window>();
    window->show();
    window->setRootViewController(new kit::NavigationController(pdv));
    shelltest::pump();
    // findChild matches the object name, so the button must keep "Añadir" as its name for this
    // test to find it.
    auto* add = pdv->view()->findChild<kit::Button*>(QStringLiteral("Añadir"));
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isEnabled());
    // Called directly, not through the disabled button: the panel itself must also refuse to enter
    // editing.
    pdv->editing();
    EXPECT_FALSE(pdv->isEditing());
    EXPECT_FALSE(pdv->canEditRowAtIndexPath(pdv->tableView(), kit::IndexPath::forRow(0, 1)));
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-contacts-read-only"));
}

// The form of a point of sale's and of a distributor's contact: each field takes its column's length, so that
// typing one character more than the column keeps leaves the column's length.
TEST_F(ContactPanelTest, EveryFieldOfTheFormHoldsWhatItsColumnKeeps) {
    for (const bool isPdv : {true, false}) {
        SCOPED_TRACE(isPdv ? "point of sale" : "distributor");
        const QString partner = QString::fromStdString(isPdv ? kPdv : kReseller);
        // The form needs an existing contact to open on; the assertion below protects front() from
        // an empty list.
        const auto contacts = PVContactPerson::load(partner, isPdv);
        ASSERT_FALSE(contacts.empty());
        auto* form = new PVContactDetail(kit::TableViewStyle::Grouped, contacts.front(), partner, isPdv);
        // Holds through the selection made in SetUp, which this test leaves in place for both
        // partners.
        ASSERT_TRUE(form->mayChange());
        window = std::make_unique<kit::Window>();
        window->show();
        window->setRootViewController(new kit::NavigationController(form));
        shelltest::pump();
        int bound = 0;
        // Counts visible text fields that have a length limit. A field without one is not counted,
        // so the total falls short of kFields and the comparison fails.
        for (const kit::TextField* f : form->view()->findChildren<kit::TextField*>())
            if (f->isVisible() && f->textLimit().characters > 0) ++bound;
        EXPECT_EQ(bound, PVContactPerson::kFields);
        const auto faults = testsupport::columnFaults(*form->view());
        EXPECT_TRUE(faults.empty()) << testsupport::describeColumnFaults(faults).toStdString();
        // Takes the first form's window down before the second partner's form is built.
        window.reset();
    }
}

}  // namespace
