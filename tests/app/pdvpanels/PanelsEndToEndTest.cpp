// The point-of-sale panels on a device synchronizing with the stand-in, driven as a user: a point of sale where
// the representative is team leader opened, its status, origins and general information read, its other data,
// comment and a new contact edited and left; the next synchronization replays them and downloads them back.
// Then a comment update the back end refuses. Screenshots of every panel.
#include "../shell/ShellTestSupport.h"
#include "app/shell/LiveDeviceFixture.h"

#include "app/AppAreas.h"
#include "app/activity/ActivityArea.h"
#include "app/agreements/AgreementScreens.h"
#include "app/common/ColumnRules.h"
#include "app/common/GoneRowDrafts.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ReadField.h"
#include "app/common/TypedDrafts.h"
#include "app/dashboards/DashboardScreens.h"
#include "app/pdv/PVRootView.h"
#include "app/pdv/PdvScreens.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvdetail/PdvDetailScreens.h"
#include "app/pdvpanels/PVActivations.h"
#include "app/pdvpanels/PVActivities.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVContactDetail.h"
#include "app/pdvpanels/PVGIHeader.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/pdvpanels/PVOrigin.h"
#include "app/pdvpanels/PVOther.h"
#include "app/pdvpanels/PVStatus.h"
#include "app/pdvpanels/PdvPanelScreens.h"
#include "app/sales/SalesScreens.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/shell/ShellNavigation.h"
#include "app/sync/RefusalNotice.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/RefusedWrites.h"
#include "support/ThroughEventLoop.h"
#include "sync/SyncFixture.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "backend/handlers/pdvroot/CommentLines.h"
#include "mobile/text/TextLines.h"

#include <functional>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// What a Spanish user types into a text field.
const QString kSpanish = QStringLiteral("Peña Núñez, señalización ¿€?");

class PanelsEndToEnd : public shelltest::LiveDeviceFixture {
public:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        services->status = AppServices::kStatusConnected;
        set(QStringLiteral("ldap_user"), QString::fromStdString(synctest::kRep01.user));
        enrolDevice(8, [this] { prepareBackEnd(); });
        device->client(device->joq)->subscribe();
        synchronize();
        scopes.emplace_back(std::make_unique<mobile::DatabaseScope>(device->mirvo));
        scopes.emplace_back(std::make_unique<mobile::DatabaseScope>(device->cmkt));
        scopes.emplace_back(std::make_unique<mobile::DatabaseScope>(device->joq));
        PdvPanelScreens::install();
        window = std::make_unique<kit::Window>();
        window->show();
        stack = new kit::NavigationController(new kit::ViewController);
        window->setRootViewController(stack);
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
    }
    void TearDown() override {
        PdVItemSeleccionado::getInstance().reset();
        shelltest::LiveDeviceFixture::TearDown();
        scopes.clear();
    }
    void prepareBackEnd() {
        // The back end makes REP01 team leader of a typology-1 point of sale that has other data.
        const std::string rep01 = "REP01";
        for (const auto& root : standIn->backend->rows("MIRVO", "PDV")) {
            const std::string key = root.value("PDV_KEY", "");
            std::string owner = root.value("USERID", json()).is_string() ? root.value("USERID", "") : "";
            std::transform(owner.begin(), owner.end(), owner.begin(), ::toupper);
            if (owner != rep01 || leaderKey.size()) continue;
            if (!standIn->backend->findRow("MIRVO", "OTHER_DATA", json{{"PDV_KEY", key}})) continue;
            leaderKey = key;
            standIn->backend->upsertRows("JOQ00", "PDV_JOQ", {{{"PDV", key}, {"USERID", rep01}, {"TIPOLOGIA", "01"}}});
            standIn->backend->upsertRows("JOQ00", "PDV_JOQ_REL", {{{"PDV", key}, {"USERID", rep01}, {"RELTYP", "ZPDVJE"}}});
        }
        // And another of REP01's points, without a known typology, has no other-data record.
        for (const auto& root : standIn->backend->rows("MIRVO", "PDV")) {
            const std::string key = root.value("PDV_KEY", "");
            std::string owner = root.value("USERID", json()).is_string() ? root.value("USERID", "") : "";
            std::transform(owner.begin(), owner.end(), owner.begin(), ::toupper);
            if (owner != rep01 || key == leaderKey || bareKey.size()) continue;
            bareKey = key;
            standIn->backend->upsertRows("JOQ00", "PDV_JOQ", {{{"PDV", key}, {"USERID", rep01}, {"TIPOLOGIA", ""}}});
            standIn->backend->deleteRows("MIRVO", "OTHER_DATA", {{{"PDV_KEY", key}}});
        }
    }
    void synchronize() {
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        device->client()->synchronize();
        device->client()->synchronize("SyncGrpPdvData");
        device->client(device->joq)->synchronize();
    }
    // What the manual synchronization does first: the point of sale's recorded changes are submitted.
    void submitAndSynchronize(const QString& key) {
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        if (auto root = SUP_MIRVOPDV::findByPrimaryKey(key.toStdString())) root->submitPending();
        synchronize();
    }
    // A point of sale held with its root: with other data, one where REP01 is team leader on a typology-1 point;
    // without, one whose other data REP01 could edit if it had any.
    QString teamLeaderPoint(bool withOtherData) {
        for (const auto& pdv : SUP_MIRVOPDV::findAll()) {
            const QString key = QString::fromStdString(pdv->PDV_KEY());
            PdVItemSeleccionado::getInstance().update(key);
            const bool other = static_cast<bool>(SUP_MIRVOOTHER_DATA::findByPrimaryKey(pdv->PDV_KEY()));
            const PdVItemSeleccionado& selected = PdVItemSeleccionado::getInstance();
            // Without other data any point whose form the user could edit will do.
            const bool fits = withOtherData
                                  ? selected.tipologia() == 1 && selected.soy(0)
                                  : PVOtherForm::kindFor(selected.tipologia(), selected.isEquals_CLIENTE_JOQ_INDIRECTO()) ==
                                        PVOtherForm::Kind::Editable;
            if (fits && other == withOtherData) return key;
        }
        return {};
    }
    template <class Panel>
    Panel* open(const PointOfSaleScreenFactory& factory, const QString& key) {
        PointOfSaleScreenRequest request;
        request.pdvKey = key;
        auto* panel = dynamic_cast<Panel*>(factory(request));
        ShellNavigation::record(panel, key);
        stack->pushViewController(panel, false);
        shelltest::settle();
        return panel;
    }
    void leave() {
        // As "Atrás" leaves: what the panel saves as it goes must not run on the windows' thread.
        testsupport::throughEventLoop([this] { stack->popToRootViewController(false); });
        shelltest::pump();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    }
    static kit::TextField* fieldWithTag(kit::ViewController* panel, int tag) {
        return qobject_cast<kit::TextField*>(kit::ViewTag::find(panel->view(), tag));
    }
    static void type(kit::TextField* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        field->becomeFirstResponder();
        field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, text);
    }
    std::optional<json> backEndComment(const QString& key) {
        return standIn->backend->findRow("MIRVO", "PDV_COMMENT", json{{"BP_NUMBER", key.toStdString()}, {"IND", "00"}});
    }

    std::string leaderKey, bareKey;
    std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes;
    kit::NavigationController* stack = nullptr;
};

TEST_F(PanelsEndToEnd, EditsReachTheBackEndAndComeBack) {
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty()) << "REP01 leads a typology-1 point of sale held with its root";
    const ShellScreens& screens = ShellScreens::shared();

    // Read-only panels.
    auto* status = open<PVStatus>(screens.pointOfSaleStatus, key);
    EXPECT_EQ(status->tableView()->numberOfRowsInSection(0), 4);
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-status"));
    leave();
    // Origins of a point of sale with an active customer: its origin is marked.
    QString withCustomer;
    for (const auto& pdv : SUP_MIRVOPDV::findAll())
        if (withCustomer.isEmpty() && !SUP_JOQ00CLIE_ACTIVOS::findByPDV(pdv->PDV_KEY()).empty())
            withCustomer = QString::fromStdString(pdv->PDV_KEY());
    ASSERT_FALSE(withCustomer.isEmpty());
    auto* origins = open<PVOrigin>(screens.pointOfSaleOrigins, withCustomer);
    ASSERT_GT(origins->originParseList().size(), 0);
    bool marked = false;
    for (int s = 0; s < origins->originParseList().size(); ++s) marked = marked || origins->isActive(s);
    EXPECT_TRUE(marked) << "the demo origins include the point's active customer";
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-origins"));
    leave();
    auto* general = open<PVGeneralInformation>(screens.pointOfSaleGeneralInformation, key);
    ASSERT_NE(general->header(), nullptr);
    EXPECT_EQ(general->header()->sections().value(0).title, QStringLiteral("Dirección"));
    // Drawn again and again, the panel keeps one summary, the one on screen.
    for (int i = 0; i < 30; ++i) general->tableView()->reloadData();
    shelltest::pump();
    EXPECT_EQ(general->findChildren<PVGIHeader*>().size(), 1);
    ASSERT_NE(general->header(), nullptr);
    EXPECT_TRUE(general->header()->view()->isVisible());
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-general-information"));
    leave();
    open<PVActivities>(screens.pointOfSaleActivities, key);
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-activities"));
    leave();
    open<PVActivations>(screens.pointOfSaleActivations, key);
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-activations"));
    leave();
    // Every detail panel dropped its own entry; the general information keeps its one.
    QStringList kinds;
    for (const ScreenDescriptor& d : ZSettingController::navViewControllers()) kinds << d.kind;
    EXPECT_EQ(kinds, (QStringList{ScreenKindRegistry::kNavigationController, QStringLiteral("PVGeneralInformation")}));

    // Other data: the e-mail typed into the editable form.
    auto* other = open<PVOther>(screens.pointOfSaleOther, key);
    ASSERT_EQ(other->formKind(), PVOtherForm::Kind::Editable);
    type(fieldWithTag(other, PVOtherForm::tagOfField(PVOtherForm::Field::Email)), QStringLiteral("pedidos@bar-ejemplo.es"));
    type(fieldWithTag(other, PVOtherForm::tagOfField(PVOtherForm::Field::HorarioApertura)), kSpanish);
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-other"));
    leave();
    auto stored = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->pending());

    // Comment: the whole text on line "00".
    auto* comment = open<PVComment>(screens.pointOfSaleComment, key);
    ASSERT_NE(comment->textView(), nullptr);
    // Three back-end lines, an accented letter, a blank and an emoji where they meet.
    QString text = QStringLiteral("Cliente fiel; la dueña pide señalización nueva ¿€? ");
    while (text.size() < 300) text += QStringLiteral("Núñez-Ibáñez de la Peña 😀 abre a las ocho. ");
    comment->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->textView()->text().size())}, text);
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-comment"));
    leave();
    EXPECT_EQ(PVComment::textShown(key), text);

    // A new contact through the form.
    auto* contacts = open<PVContact>(screens.pointOfSaleContacts, key);
    const auto before = contacts->contactos().size();
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-contacts"));
    PVContactDetail* form = contacts->newContactDetail();
    shelltest::pump();
    // The rows keep their order, also when the table is drawn again from the cells it holds.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < PVContactPerson::kFields; ++r) {
            kit::TableViewCell* cell = form->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(r, 0));
            ASSERT_NE(cell, nullptr) << r;
            EXPECT_EQ(cell->textLabel()->text(), PVContactDetail::rowTitle(PVContactPerson::kRows.at(r)))
                << "row " << r << ", drawing " << pass;
        }
        form->tableView()->reloadData();
        shelltest::pump();
    }
    type(fieldWithTag(form, 100), QStringLiteral("Lucía"));
    type(fieldWithTag(form, 101), QStringLiteral("Núñez-Ibáñez de la Peña"));
    type(fieldWithTag(form, 102), QStringLiteral("Dueña y jefa de sala"));
    type(fieldWithTag(form, 103), QStringLiteral("lucia@bar-ejemplo.es"));
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-contact-form"));
    // "Hecho" while the e-mail field is still being edited: its text counts.
    testsupport::throughEventLoop([form] { form->closeModal(); });
    shelltest::waitUntil([&] { return contacts->presentedViewController() == nullptr; });
    shelltest::settle();
    ASSERT_EQ(contacts->contactos().size(), before + 1);
    leave();

    submitAndSynchronize(key);
    const auto otherRow = standIn->backend->findRow("MIRVO", "OTHER_DATA", json{{"PDV_KEY", key.toStdString()}});
    ASSERT_TRUE(otherRow);
    EXPECT_EQ(otherRow->at("SMT_ADR"), "pedidos@bar-ejemplo.es");
    EXPECT_EQ(otherRow->at("APERTURE_COMMENT"), kSpanish.toStdString());
    const auto first = backEndComment(key);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("TEXT").get<std::string>(), mobile::text::splitLines(text.toStdString()).front());
    std::string whole;
    for (std::size_t n = 0;; ++n) {
        const auto line = standIn->backend->findRow(
            "MIRVO", "PDV_COMMENT", json{{"BP_NUMBER", key.toStdString()}, {"IND", backend::commentLineIndex(n)}});
        if (!line) break;
        whole += line->value("TEXT", std::string());
    }
    EXPECT_EQ(whole, text.toStdString()) << "the back end holds the comment as it was typed";
    bool contactThere = false;
    for (const auto& row : standIn->backend->rows("MIRVO", "PDV_CONTACT_PERSON"))
        contactThere =
            contactThere || (row.value("BP_NUMBER", "") == key.toStdString() && row.value("NAME_FIRST", "") == "Lucía" &&
                             row.value("NAME_LAST", "") == "Núñez-Ibáñez de la Peña" &&
                             row.value("CP_POSITION", "") == "Dueña y jefa de sala" &&  // 20 characters, 22 bytes
                             row.value("EMAIL", "") == "lucia@bar-ejemplo.es");
    EXPECT_TRUE(contactThere);
    // Back on the device as the back end holds them.
    EXPECT_FALSE(SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString())->pending());
    EXPECT_EQ(PVComment::textShown(key), text);
    for (const auto& line : SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(key.toStdString())) EXPECT_FALSE(line->pending());
}

// The panels' fields through a synchronization that changes their value at the back end: a field only looked into
// takes the new value and writes nothing back; one the user is in without typing tells that the new value comes when
// they leave it, and it does; one being typed keeps what is typed, tells of the new value and saves the typed text;
// one typed and left keeps it too and tells the same.
TEST_F(PanelsEndToEnd, AFieldCountsAsChangedOnlyWhenItsTextDiffersFromWhatWasRead) {
    struct Panel {
        const char* name;
        std::function<QString()> key;
        std::function<ZPDVGeneric*(const QString& key)> open;
        std::function<bool(ZPDVGeneric*)> loaded;
        std::function<QWidget*(ZPDVGeneric*)> field;
        std::function<void(const QString& key, const std::string& text)> atBackEnd;
        std::function<QString(const QString& key)> stored;
        std::function<bool(const QString& key)> pending;
    };
    const Panel panels[] = {
        {"other data's e-mail", [this] { return teamLeaderPoint(true); },
         [this](const QString& key) { return open<PVOther>(ShellScreens::shared().pointOfSaleOther, key); },
         [](ZPDVGeneric* p) { return static_cast<PVOther*>(p)->loaded(); },
         [](ZPDVGeneric* p) { return fieldWithTag(p, PVOtherForm::tagOfField(PVOtherForm::Field::Email)); },
         [this](const QString& key, const std::string& text) {
             auto row = standIn->backend->findRow("MIRVO", "OTHER_DATA", json{{"PDV_KEY", key.toStdString()}});
             ASSERT_TRUE(row);
             (*row)["SMT_ADR"] = text;
             standIn->backend->upsertRows("MIRVO", "OTHER_DATA", {*row});
         },
         [](const QString& key) {
             return QString::fromStdString(SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString())->SMT_ADR().value_or(""));
         },
         [](const QString& key) { return SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString())->pending(); }},
        {"comment",
         [] {
             for (const auto& line : SUP_MIRVOPDV_COMMENT::findAll())
                 if (line->IND() == "00") return QString::fromStdString(line->BP_NUMBER());
             return QString();
         },
         [this](const QString& key) { return open<PVComment>(ShellScreens::shared().pointOfSaleComment, key); },
         [](ZPDVGeneric* p) { return static_cast<PVComment*>(p)->loaded(); },
         [](ZPDVGeneric* p) -> QWidget* { return static_cast<PVComment*>(p)->textView(); },
         [this](const QString& key, const std::string& text) {
             auto row = backEndComment(key);
             ASSERT_TRUE(row);
             (*row)["TEXT"] = text;
             standIn->backend->upsertRows("MIRVO", "PDV_COMMENT", {*row});
         },
         [](const QString& key) { return PVComment::textShown(key); },
         [](const QString& key) {
             bool any = false;
             for (const auto& line : SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(key.toStdString())) any = any || line->pending();
             return any;
         }},
    };
    enum class User { LooksIn, FocusesOnly, Types, TypesAndLeaves };
    const auto typing = [](User u) { return u == User::Types || u == User::TypesAndLeaves; };
    const auto focus = [](QWidget* w, bool in) {
        if (auto* f = qobject_cast<kit::TextField*>(w)) in ? f->becomeFirstResponder() : f->resignFirstResponder();
        if (auto* v = qobject_cast<kit::TextView*>(w)) in ? v->becomeFirstResponder() : v->resignFirstResponder();
    };
    const auto typeIn = [](QWidget* w, const QString& text) {
        if (auto* f = qobject_cast<kit::TextField*>(w)) f->replaceCharacters(kit::TextRange{0, int(f->text().size())}, text);
        if (auto* v = qobject_cast<kit::TextView*>(w)) v->replaceCharacters(kit::TextRange{0, int(v->text().size())}, text);
    };
    const auto textOf = [](QWidget* w) {
        if (auto* f = qobject_cast<kit::TextField*>(w)) return f->text();
        if (auto* v = qobject_cast<kit::TextView*>(w)) return v->text();
        return QString();
    };
    const auto helperOf = [](QWidget* w) {
        if (auto* f = qobject_cast<kit::TextField*>(w)) return ReadField::of(f);
        return ReadField::of(qobject_cast<kit::TextView*>(w));
    };
    const auto handler = registerHandler();  // the runs' ends reach the panels
    for (const Panel& p : panels) {
        const QString key = p.key();
        ASSERT_FALSE(key.isEmpty()) << p.name;
        int run = 0;
        for (User user : {User::LooksIn, User::FocusesOnly, User::Types, User::TypesAndLeaves}) {
            SCOPED_TRACE(std::string(p.name) + ", case " + std::to_string(static_cast<int>(user)));
            kit::AlertTestHook::reset();
            ZPDVGeneric* panel = p.open(key);
            ASSERT_TRUE(shelltest::waitUntil([&] { return p.loaded(panel); }, 20000));
            QPointer<QWidget> field = p.field(panel);
            ASSERT_TRUE(field);
            const bool wasPending = p.pending(key);
            const QString typed = QStringLiteral("escrito%1@dispositivo.es").arg(run);
            focus(field, true);
            if (typing(user)) typeIn(field, typed);
            if (user == User::LooksIn || user == User::TypesAndLeaves) focus(field, false);
            shelltest::pump();
            const std::string server = "cambiado" + std::to_string(++run) + "@servidor.es";
            p.atBackEnd(key, server);
            synchronize();
            ASSERT_TRUE(shelltest::waitUntil([&] { return p.stored(key).contains(QString::fromStdString(server)); }, 20000));
            shelltest::settle();
            field = p.field(panel);
            ASSERT_TRUE(field);
            if (user == User::LooksIn) {
                EXPECT_EQ(textOf(field), p.stored(key)) << "an untouched field takes what the run brought";
            } else if (user == User::FocusesOnly) {
                EXPECT_EQ(helperOf(field)->notice(), ReadField::noticeText(p.stored(key), ReadField::Kept::OnLeaving))
                    << "nothing was typed, yet the notice says the typed text stays";
                focus(field, false);
                shelltest::pump();
                EXPECT_EQ(textOf(field), p.stored(key)) << "left untouched, the field takes what the notice said";
            } else {
                EXPECT_EQ(textOf(field), typed);
                const QString told = user == User::Types                             ? helperOf(field)->notice()
                                     : kit::AlertTestHook::visibleAlerts().isEmpty() ? QString()
                                                                                     : kit::AlertTestHook::topAlert().message();
                EXPECT_EQ(told, ReadField::noticeText(p.stored(key))) << "the new value is told";
            }
            for (const kit::AlertView& a : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(a, 0);
            const QString server_shown = p.stored(key);
            leave();
            if (!typing(user)) {
                EXPECT_EQ(p.pending(key), wasPending) << "looking into the field wrote it back";
                EXPECT_EQ(p.stored(key), server_shown);
            } else {
                EXPECT_TRUE(p.pending(key));
                EXPECT_EQ(p.stored(key), typed);
                submitAndSynchronize(key);  // the next case starts from what the back end holds
            }
        }
    }
}

TEST_F(PanelsEndToEnd, ARefusedCommentUpdateKeepsTheBackEndsComment) {
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    const ShellScreens& screens = ShellScreens::shared();
    // A comment of its own first, so that the update has a stored line.
    auto* comment = open<PVComment>(screens.pointOfSaleComment, key);
    comment->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->textView()->text().size())},
                                           QStringLiteral("Primera version"));
    leave();
    submitAndSynchronize(key);
    ASSERT_TRUE(backEndComment(key));
    ASSERT_EQ(backEndComment(key)->at("TEXT"), "Primera version");

    backend::ScriptedFailure refusal;
    refusal.entity = "PDV_COMMENT";
    refusal.operation = "UPDATE_PDV_COMMENT";
    refusal.key = key.toStdString() + "|00";
    refusal.message = "El comentario se encuentra bloqueado por otra transacción.";
    refusal.code = 409;
    refusal.times = 1;
    standIn->backend->scriptFailure(refusal);
    comment = open<PVComment>(screens.pointOfSaleComment, key);
    EXPECT_EQ(comment->textView()->text(), QStringLiteral("Primera version"));
    comment->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->textView()->text().size())},
                                           QStringLiteral("Segunda version"));
    // EXITAPP saves without leaving: the panel and its history entry stay.
    shelltest::post(PVComment::kExitApp);
    EXPECT_FALSE(comment->isModify());
    EXPECT_EQ(stack->topViewController(), comment);
    EXPECT_EQ(ZSettingController::navViewControllers().size(), 2);
    leave();
    submitAndSynchronize(key);
    EXPECT_EQ(backEndComment(key)->at("TEXT"), "Primera version");
    EXPECT_GT(device->handler->count("replayFailure"), 0u);
}

// A save of the other data or of the comment that the database refuses is told, and what was typed stays for the
// next leaving, which records it once the database takes it.
TEST_F(PanelsEndToEnd, AFailedSaveOfAPanelIsToldAndKeptForTheNextTry) {
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    const ShellScreens& screens = ShellScreens::shared();
    struct Case {
        const char* name;
        std::string table;
        // Opens the panel and types into it; the panel it typed into.
        std::function<ZPDVGeneric*()> typeInto;
        std::function<void(ZPDVGeneric*)> save;
        QString told;
        std::function<bool()> stored;
    };
    const std::vector<Case> cases = {
        {"other data", SUP_MIRVOOTHER_DATA::metaData().table(),
         [&]() -> ZPDVGeneric* {
             auto* other = open<PVOther>(screens.pointOfSaleOther, key);
             EXPECT_EQ(other->formKind(), PVOtherForm::Kind::Editable);
             type(fieldWithTag(other, PVOtherForm::tagOfField(PVOtherForm::Field::Web)), QStringLiteral("www.bar-ejemplo.es"));
             return other;
         },
         [](ZPDVGeneric* panel) { dynamic_cast<PVOther*>(panel)->tratarOtrosDatos(); }, PVOther::kBlockedKept,
         [&] {
             auto stored = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString());
             return stored && stored->pending() && stored->URL_WEB() == std::optional<std::string>("www.bar-ejemplo.es");
         }},
        {"comment", SUP_MIRVOPDV_COMMENT::metaData().table(),
         [&]() -> ZPDVGeneric* {
             auto* comment = open<PVComment>(screens.pointOfSaleComment, key);
             comment->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->textView()->text().size())},
                                                    QStringLiteral("Cierra en agosto"));
             return comment;
         },
         [](ZPDVGeneric* panel) { dynamic_cast<PVComment*>(panel)->cerrandoAplicacion(); }, PVComment::kBlockedKept,
         [&] { return PVComment::textShown(key) == QStringLiteral("Cierra en agosto"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RefusedWrites refused(*device->mirvo, {c.table});
        ZPDVGeneric* panel = c.typeInto();
        ASSERT_NE(panel, nullptr);
        c.save(panel);
        PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
        shelltest::pump();
        auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title(), QStringLiteral("Error"));
        EXPECT_EQ(alerts.first().message(), c.told);
        kit::AlertTestHook::tap(alerts.first(), 0);
        EXPECT_TRUE(panel->isModify()) << "what was typed waits for the next try";
        EXPECT_FALSE(c.stored());

        refused.release();
        leave();
        shelltest::pump();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        EXPECT_TRUE(c.stored());
    }
}

// What was typed into a panel whose save is refused after it has gone is not lost: the refusal says it is kept, the
// panel opened again for the same row shows it as the user's edit, and its next leaving saves it. Another point of
// sale's panel shows its own text; once saved, the panel opened again shows what is stored, unchanged.
TEST_F(PanelsEndToEnd, ARefusedSaveOfAPanelAlreadyLeftComesBackAndIsSavedAtTheNextLeaving) {
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    const ShellScreens& screens = ShellScreens::shared();
    // Short enough for each field, "Cargo" the shortest.
    const QString typed = QStringLiteral("Llamar en septiembre");
    PVContact* contacts = nullptr;
    QString contactNumber;  // the point of sale's contact typed into, the same each time
    const auto contactOf = [&](const QString& pdv) -> PVContactDetail* {
        contacts = open<PVContact>(screens.pointOfSaleContacts, pdv);
        for (const PVContactPerson& contact : contacts->contactos()) {
            if (pdv == key && !contactNumber.isEmpty() && contact.cpNumber() != contactNumber) continue;
            if (pdv == key) contactNumber = contact.cpNumber();
            PVContactDetail* form = contacts->showContactDetail(contact);
            shelltest::settle();
            return form;
        }
        return nullptr;
    };
    // A contact not created yet: its form holds what was typed for its point of sale until it is saved.
    const auto newContactOf = [&](const QString& pdv) -> PVContactDetail* {
        contacts = open<PVContact>(screens.pointOfSaleContacts, pdv);
        PVContactDetail* form = contacts->newContactDetail();
        shelltest::settle();
        return form;
    };
    const auto leaveContact = [&](ZPDVGeneric* panel) {
        // "Hecho" closes the sheet; the list of contacts is left after it.
        testsupport::throughEventLoop([panel] { static_cast<PVContactDetail*>(panel)->closeModal(); });
        shelltest::waitUntil([&] { return contacts->presentedViewController() == nullptr; });
        leave();
    };
    const auto nameStored = [&] {
        for (const PVContactPerson& c : PVContactPerson::load(key, true))
            if (c.value(PVContactPerson::Field::NameFirst) == typed) return true;
        return false;
    };
    const auto positionStored = [&] {
        for (const PVContactPerson& c : PVContactPerson::load(key, true))
            if (c.value(PVContactPerson::Field::Position) == typed) return true;
        return false;
    };
    struct Case {
        const char* name;
        std::string table;
        // Opens the panel for a point of sale once it has read; null where it has nothing to type into.
        std::function<ZPDVGeneric*(const QString& pdv)> open;
        std::function<QString(ZPDVGeneric*)> shown;
        std::function<void(ZPDVGeneric*, const QString&)> type;
        // Leaves the panel as the user does.
        std::function<void(ZPDVGeneric*)> leave;
        QString told;
        std::function<bool()> stored;
        // Once saved, the form opened again is for another new row: it starts empty.
        bool newRow = false;
    };
    const auto typeComment = [](ZPDVGeneric* panel, const QString& text) {
        auto* view = static_cast<PVComment*>(panel)->textView();
        view->replaceCharacters(kit::TextRange{0, static_cast<int>(view->text().size())}, text);
    };
    const int webTag = PVOtherForm::tagOfField(PVOtherForm::Field::Web);
    const int positionTag = PVContactDetail::kTagBase + static_cast<int>(PVContactPerson::slot(PVContactPerson::Field::Position));
    const int nameTag = PVContactDetail::kTagBase + static_cast<int>(PVContactPerson::slot(PVContactPerson::Field::NameFirst));
    const std::vector<Case> cases = {
        {"comment", SUP_MIRVOPDV_COMMENT::metaData().table(),
         [&](const QString& pdv) -> ZPDVGeneric* {
             auto* comment = open<PVComment>(screens.pointOfSaleComment, pdv);
             return shelltest::settleUntil([comment] { return comment->loaded(); }) ? comment : nullptr;
         },
         [](ZPDVGeneric* panel) { return static_cast<PVComment*>(panel)->textView()->text(); }, typeComment,
         [&](ZPDVGeneric*) { leave(); }, PVComment::kBlockedKept, [&] { return PVComment::textShown(key) == typed; }},
        {"other data", SUP_MIRVOOTHER_DATA::metaData().table(),
         [&](const QString& pdv) -> ZPDVGeneric* {
             auto* other = open<PVOther>(screens.pointOfSaleOther, pdv);
             const bool editable =
                 shelltest::settleUntil([other] { return other->loaded(); }) && other->formKind() == PVOtherForm::Kind::Editable;
             return editable ? other : nullptr;
         },
         [&](ZPDVGeneric* panel) { return fieldWithTag(panel, webTag)->text(); },
         [&](ZPDVGeneric* panel, const QString& text) {
             type(fieldWithTag(panel, webTag), text);
             fieldWithTag(panel, webTag)->resignFirstResponder();
         },
         [&](ZPDVGeneric*) { leave(); }, PVOther::kBlockedKept,
         [&] {
             auto stored = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString());
             return stored && stored->URL_WEB() == std::optional<std::string>(typed.toStdString());
         }},
        {"contact", SUP_MIRVOPDV_CONTACT_PERSON::metaData().table(), contactOf,
         [&](ZPDVGeneric* panel) { return fieldWithTag(panel, positionTag)->text(); },
         [&](ZPDVGeneric* panel, const QString& text) { type(fieldWithTag(panel, positionTag), text); }, leaveContact,
         PVContactDetail::kNoGuardadoConservado, positionStored},
        {"new contact", SUP_MIRVOPDV_CONTACT_PERSON::metaData().table(), newContactOf,
         [&](ZPDVGeneric* panel) { return fieldWithTag(panel, nameTag)->text(); },
         [&](ZPDVGeneric* panel, const QString& text) { type(fieldWithTag(panel, nameTag), text); }, leaveContact,
         PVContactDetail::kNoGuardadoConservado, nameStored, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            testsupport::RefusedWrites refused(*device->mirvo, {c.table});
            ZPDVGeneric* panel = c.open(key);
            ASSERT_NE(panel, nullptr);
            c.type(panel, typed);
            c.leave(panel);
            PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
            shelltest::pump();
            const auto alerts = kit::AlertTestHook::visibleAlerts();
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts.first().message(), c.told);
            kit::AlertTestHook::tap(alerts.first(), 0);
            EXPECT_FALSE(c.stored());
        }
        // Another point of sale's panel is its own.
        const QString other = QString::fromStdString(bareKey);
        if (ZPDVGeneric* elsewhere = other.isEmpty() || other == key ? nullptr : c.open(other)) {
            EXPECT_NE(c.shown(elsewhere), typed);
            EXPECT_FALSE(elsewhere->isModify());
            // Left as the user leaves it: a sheet left up would lie under the next one.
            c.leave(elsewhere);
        }
        leave();
        ZPDVGeneric* again = c.open(key);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(c.shown(again), typed) << "the refused text is not shown again";
        EXPECT_TRUE(again->isModify()) << "the refused text does not wait for the next leaving";
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        c.leave(again);
        PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
        shelltest::pump();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        EXPECT_TRUE(c.stored());
        // Saved, the draft is gone: opened again, the panel shows what is stored, unchanged.
        ZPDVGeneric* saved = c.open(key);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(c.shown(saved), c.newRow ? QString() : typed);
        EXPECT_FALSE(saved->isModify());
        c.leave(saved);
    }
}

// What was kept of refused saves for a point of sale that a synchronization then takes away, while none of its panels
// is open, goes with it: the synchronization's end tells once what was typed, and nothing is left to save. A draft of
// a point of sale still on the device stays.
TEST_F(PanelsEndToEnd, DraftsOfAPointOfSaleASynchronizationTookAwayGoWithItAndAreToldOnce) {
    const QString gone = teamLeaderPoint(true);
    const QString stays = QString::fromStdString(bareKey);
    ASSERT_FALSE(gone.isEmpty());
    ASSERT_FALSE(stays.isEmpty());
    const ShellScreens& screens = ShellScreens::shared();
    const QString comment = QStringLiteral("Volver el martes"), name = QStringLiteral("Ramón"),
                  position = QStringLiteral("Encargado de barra");
    const auto refusal = [] {
        PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
        shelltest::pump();
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        kit::AlertTestHook::tap(alerts.first(), 0);
    };
    const auto fieldOf = [](PVContactDetail* form, PVContactPerson::Field field) {
        return fieldWithTag(form, PVContactDetail::kTagBase + static_cast<int>(PVContactPerson::slot(field)));
    };
    {
        testsupport::RefusedWrites refused(
            *device->mirvo, {SUP_MIRVOPDV_COMMENT::metaData().table(), SUP_MIRVOPDV_CONTACT_PERSON::metaData().table()});
        // The comment's refusal marks its point of sale changed, which no synchronization takes away: it is the one
        // that stays.
        auto* panel = open<PVComment>(screens.pointOfSaleComment, stays);
        ASSERT_TRUE(shelltest::settleUntil([panel] { return panel->loaded(); }));
        panel->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(panel->textView()->text().size())}, comment);
        leave();
        refusal();
        // A contact of the point of sale that goes typed into, and a new one.
        auto* contacts = open<PVContact>(screens.pointOfSaleContacts, gone);
        ASSERT_FALSE(contacts->contactos().empty());
        for (const auto& [form, field, typed] :
             {std::tuple{contacts->showContactDetail(contacts->contactos().front()), PVContactPerson::Field::Position, position},
              std::tuple{static_cast<PVContactDetail*>(nullptr), PVContactPerson::Field::NameFirst, name}}) {
            PVContactDetail* shown = form ? form : contacts->newContactDetail();
            shelltest::settle();
            type(fieldOf(shown, field), typed);
            testsupport::throughEventLoop([shown] { shown->closeModal(); });
            shelltest::waitUntil([&] { return contacts->presentedViewController() == nullptr; });
            refusal();
        }
        leave();
    }
    const auto draftsOf = [](const QString& pdv) {
        int n = 0;
        for (const TypedDrafts::Draft& d : TypedDrafts::keptForStoredRows()) n += d.key.startsWith(pdv) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(draftsOf(gone), 2);
    ASSERT_EQ(draftsOf(stays), 1);
    // The contact typed into is open again, showing its draft: that sheet tells what goes with it, not the end.
    auto* contacts = open<PVContact>(screens.pointOfSaleContacts, gone);
    PVContactDetail* reopened = contacts->showContactDetail(contacts->contactos().front());
    shelltest::settle();
    ASSERT_EQ(fieldOf(reopened, PVContactPerson::Field::Position)->text(), position);
    EXPECT_EQ(draftsOf(gone), 1) << "a draft shown on its screen is still left to the end of a synchronization";
    // Taken away at the back end by the key it keeps the point of sale by.
    for (const backend::TableLayout& layout : standIn->backend->layouts()) {
        if (layout.package != "MIRVO" || layout.entity != "PDV") continue;
        const auto row = standIn->backend->findRow("MIRVO", "PDV", json{{"PDV_KEY", gone.toStdString()}});
        ASSERT_TRUE(row);
        json key = json::object();
        for (const std::string& column : layout.keyColumns) key[column] = row->at(column);
        standIn->backend->deleteRows("MIRVO", "PDV", {key});
    }
    const auto handler = registerHandler();  // the run's end reaches the drafts
    synchronize();
    ASSERT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(gone.toStdString())) << "the synchronization left the point of sale";
    ASSERT_TRUE(shelltest::settleUntil([] { return kit::AlertTestHook::visibleAlerts().size() >= 2; }));
    shelltest::settle();
    // Each text typed for what went is told once: by the sheet that showed it, or by the end for the draft no
    // screen showed.
    QMap<QString, int> toldOf;
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
        for (const QString& typed : {position, name})
            if (alert.message().contains(typed)) ++toldOf[typed];
        if (alert.message().startsWith(GoneRowDrafts::kRetirado)) {
            EXPECT_TRUE(alert.message().contains(name)) << alert.message().toStdString();
        }
    }
    for (const QString& typed : {position, name}) EXPECT_EQ(toldOf.value(typed), 1) << typed.toStdString();
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(alert, 0);
    leave();
    EXPECT_EQ(draftsOf(gone), 0);
    EXPECT_EQ(draftsOf(stays), 1);
    // The next run's end finds nothing more to tell.
    synchronize();
    shelltest::settle();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

// A comment typed for a point of sale that the back end then takes away: its refused save (kept as a draft) marked the
// point of sale changed, or its save was queued. The back end refuses that change, which is taken back, so the next
// synchronization takes the point of sale away; what was typed is told once, by the end of that run for the draft, by
// the refusal for the queued save, and no later run tells it again.
TEST_F(PanelsEndToEnd, ACommentForAPointOfSaleTheBackEndTookAwayIsToldOnceWithWhatWasTyped) {
    const ShellScreens& screens = ShellScreens::shared();
    const auto handler = registerHandler();  // the runs' ends reach the drafts
    const RefusalNotice refusals;            // and the refusals, as the shell tells them
    const struct {
        const char* name;
        QString key, typed;
        bool refusedWrite;
    } cases[] = {
        {"save refused, draft kept", QString::fromStdString(bareKey), QStringLiteral("Cerrado por obras, volver en marzo"), true},
        {"save queued", teamLeaderPoint(true), QStringLiteral("Pedir la lista de precios nueva"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.key.isEmpty());
        QStringList told;
        const auto answerAlerts = [&told] {
            shelltest::pump();
            for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
                told << alert.message();
                kit::AlertTestHook::tap(alert, 0);
            }
        };
        {
            std::optional<testsupport::RefusedWrites> refused;
            if (c.refusedWrite)
                refused.emplace(*device->mirvo, std::vector<std::string>{SUP_MIRVOPDV_COMMENT::metaData().table()});
            auto* panel = open<PVComment>(screens.pointOfSaleComment, c.key);
            ASSERT_TRUE(shelltest::settleUntil([panel] { return panel->loaded(); }));
            panel->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(panel->textView()->text().size())}, c.typed);
            leave();
            PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
            answerAlerts();
        }
        for (const backend::TableLayout& layout : standIn->backend->layouts()) {
            if (layout.package != "MIRVO" || layout.entity != "PDV") continue;
            const auto row = standIn->backend->findRow("MIRVO", "PDV", json{{"PDV_KEY", c.key.toStdString()}});
            ASSERT_TRUE(row);
            json key = json::object();
            for (const std::string& column : layout.keyColumns) key[column] = row->at(column);
            standIn->backend->deleteRows("MIRVO", "PDV", {key});
        }
        submitAndSynchronize(c.key);
        shelltest::settle();
        answerAlerts();
        EXPECT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(c.key.toStdString())) << "the point of sale stayed on the device";
        EXPECT_TRUE(TypedDrafts::keptForStoredRows().empty()) << "a draft waits for a point of sale that went";
        EXPECT_EQ(told.filter(c.typed).size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        told.clear();
        submitAndSynchronize(c.key);
        shelltest::settle();
        answerAlerts();
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    }
}

// "Otros teléfonos" holds what its column holds (the length the package metadata gives) and says so when a longer list
// of numbers is typed: nothing is cut without a word.
TEST_F(PanelsEndToEnd, OtrosTelefonosTakesItsColumnsLengthAndSaysWhenItCuts) {
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    auto* other = open<PVOther>(ShellScreens::shared().pointOfSaleOther, key);
    ASSERT_EQ(other->formKind(), PVOtherForm::Kind::Editable);
    kit::TextField* phones = fieldWithTag(other, PVOtherForm::tagOfField(PVOtherForm::Field::OtrosTelefonos));
    ASSERT_NE(phones, nullptr);
    const int length = SUP_MIRVOOTHER_DATA::metaData().attribute("TEL_NUMBER")->maxLength();
    EXPECT_EQ(phones->textLimit().characters, length);
    const QString numbers = QStringLiteral("986 111 222 / 986 333 444 / 600 555 666 / 600 777 888");
    ASSERT_GT(numbers.size(), length);
    kit::AlertTestHook::reset();
    type(phones, numbers);
    EXPECT_EQ(phones->text(), numbers.left(length));
    const auto told = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().message(), ColumnRules::kTextoCortado.arg(length));
    kit::AlertTestHook::tap(told.first(), 0);
    leave();
    auto stored = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key.toStdString());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->TEL_NUMBER(), std::optional<std::string>(numbers.left(length).toStdString()));
}

TEST_F(PanelsEndToEnd, WithoutOtherDataTheFormIsReadOnly) {
    const QString key = teamLeaderPoint(false);
    ASSERT_FALSE(key.isEmpty()) << "a point REP01 could edit has no other data";
    auto* other = open<PVOther>(ShellScreens::shared().pointOfSaleOther, key);
    EXPECT_EQ(other->formKind(), PVOtherForm::Kind::ReadOnly);
    EXPECT_EQ(fieldWithTag(other, PVOtherForm::tagOfField(PVOtherForm::Field::Email)), nullptr);
    other->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(3, 0));
    EXPECT_FALSE(other->isModify());
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-other-read-only"));
    leave();
}

TEST_F(PanelsEndToEnd, EveryMenuEntryOpensItsScreenWithTheApplicationsAreas) {
    // Every area, as the application installs them when it starts; the shell around them.
    AppAreas::install();
    openShell();
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    // The list's place in the menu column (the menu column's root would take the detail column back).
    shell->rootNavController()->pushViewController(new kit::ViewController, false);
    kit::NavigationController* detail = shell->detailNavController();
    auto* menu = dynamic_cast<PVController*>(ShellScreens::shared().pointOfSaleDetail(std::nullopt));
    ASSERT_NE(menu, nullptr);
    ShellNavigation::record(menu);
    detail->pushViewController(menu, false);
    menu->addDataToDetail(key, false);
    // The menu learns off the main thread that the point of sale is on the device.
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    shelltest::pump();
    ASSERT_TRUE(menu->existePDV());
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-menu-demo-point"));
    const int base = static_cast<int>(detail->viewControllers().size());

    // Each entry either pushes a panel over the menu or presents a screen over the split view: every area is in
    // the application. The web pages are left out: they reach the back end's site.
    const struct {
        kit::IndexPath entry;
        const char* name;
    } entries[] = {
        {{0, 0}, "general information"}, {{1, 1}, "non-beer fronts"}, {{2, 0}, "activities"},  {{3, 0}, "agreements"},
        {{4, 0}, "installed base"},      {{5, 0}, "monthly sales"},   {{5, 1}, "daily sales"}, {{5, 2}, "profit and loss"},
        {{7, 0}, "activations"},         {{8, 0}, "alerts"},
    };
    kit::SplitViewController* split = shell->splitViewController();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        menu->selectRowForJOQ(e.entry);
        shelltest::pump();
        kit::ViewController* presented = split->presentedViewController();
        const bool pushed = static_cast<int>(detail->viewControllers().size()) > base;
        EXPECT_TRUE(pushed || presented) << "nothing opened";
        if (presented) {
            foundation::waitForBackgroundThreads(std::chrono::seconds(10));
            shelltest::pump();
            shelltest::saveScreenshot(*window,
                                      QStringLiteral("pdvpanels-menu-%1").arg(QString::fromLatin1(e.name).replace(' ', '-')));
            split->dismissViewController(false);
        } else if (pushed) {
            shelltest::saveScreenshot(*window,
                                      QStringLiteral("pdvpanels-menu-%1").arg(QString::fromLatin1(e.name).replace(' ', '-')));
            detail->popToViewController(menu, false);
        }
        shelltest::pump();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        shelltest::pump();
        ASSERT_EQ(detail->topViewController(), menu)
            << detail->topViewController()->metaObject()->className() << " " << detail->viewControllers().size();
        ASSERT_EQ(split->presentedViewController(), nullptr);
    }
    menu->setDelegate(nullptr);
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

// "Ver PdV" of an alert or a task goes through the home page to the point of sale: its menu shows the header card
// filled, with every value inside the card.
TEST_F(PanelsEndToEnd, VerPdVShowsThePointOfSaleWithItsHeader) {
    PdvDetailScreens::install();
    openShell();
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    PdVItemSeleccionado::getInstance().reset();
    pane()->navigateToBP(key, QStringLiteral("ZCRPDV"));
    shelltest::settle();  // the point of sale is looked up off the main thread
    PVController* menu = nullptr;
    for (kit::ViewController* c : shell->detailNavController()->viewControllers())
        if (auto* m = qobject_cast<PVController*>(c)) menu = m;
    QStringList stack;
    for (kit::ViewController* c : shell->detailNavController()->viewControllers()) stack << c->metaObject()->className();
    ASSERT_NE(menu, nullptr) << stack.join(", ").toStdString();
    // The menu and its card read the point of sale off the main thread.
    ASSERT_TRUE(shelltest::settleUntil([menu] { return menu->loaded() && menu->header() && menu->header()->loaded(); }));
    window->grab();  // laid out as on screen
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-ver-pdv"));
    PVHeaderController* header = menu->header();
    EXPECT_EQ(header->valueText(0), key);
    // What the detail column shows of the card.
    QWidget* column = shell->detailNavController()->view();
    const QRect card = QRect(header->view()->mapTo(column, QPoint(0, 0)), header->view()->size()).intersected(column->rect());
    EXPECT_GT(card.width(), 300);
    int values = 0;
    for (int row = 0; row < header->tableView()->numberOfRowsInSection(0); ++row) {
        kit::TableViewCell* cell = header->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        if (!cell || !cell->detailTextLabel() || cell->detailTextLabel()->text().isEmpty()) continue;
        SCOPED_TRACE(cell->textLabel()->text().toStdString());
        ++values;
        const QRect value(cell->detailTextLabel()->mapTo(column, QPoint(0, 0)), cell->detailTextLabel()->size());
        EXPECT_TRUE(cell->detailTextLabel()->isVisible());
        EXPECT_TRUE(card.contains(value)) << "value inside the card as the column shows it";
    }
    EXPECT_GE(values, 4);
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

// The representative's way: the list, the point of sale's summary menu, "Información General del PdV", then each
// entry of the master menu the list pushes opens its own panel in the detail column and stays there.
TEST_F(PanelsEndToEnd, TheMasterMenuOpensTheGeneralInformationsPanels) {
    PdvScreens::install();
    PdvDetailScreens::install();
    SegmentationScreens::install();
    openShell();
    const QString key = teamLeaderPoint(true);
    ASSERT_FALSE(key.isEmpty());
    kit::NavigationController* detail = shell->detailNavController();
    kit::NavigationController* column = shell->rootNavController();
    // The list in the menu column and the point of sale's summary menu in the detail column, as the list opens it.
    menu()->navigateToInter(key, QStringLiteral("ZCRPDV"));
    shelltest::pump();
    ASSERT_NE(qobject_cast<PVRootView*>(column->topViewController()), nullptr);
    window->grab();
    auto* summary = qobject_cast<PVController*>(detail->topViewController());
    ASSERT_NE(summary, nullptr);
    // The menu row is filled once the point of sale's facts are read off the main thread.
    ASSERT_TRUE(shelltest::settleUntil([&] { return summary->loaded(); }));
    window->grab();
    ASSERT_NE(summary->agrup(), nullptr);
    summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    shelltest::pump();
    window->grab();
    auto* master = qobject_cast<PVController*>(column->topViewController());
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(shelltest::settleUntil([&] { return master->loaded(); }));
    window->grab();
    ASSERT_NE(master->agrup(), nullptr);
    ASSERT_NE(qobject_cast<PVGeneralInformation*>(detail->topViewController()), nullptr);
    const struct {
        int row;
        const char* panel;
    } entries[] = {{1, "ZSegmentacion"}, {3, "PVContact"}, {4, "PVOrigin"}, {6, "PVOther"}, {7, "PVComment"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.panel);
        master->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(e.row, 0));
        shelltest::pump();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        shelltest::pump();
        window->grab();
        QStringList stack;
        for (kit::ViewController* c : detail->viewControllers()) stack << c->metaObject()->className();
        EXPECT_EQ(stack.last(), QString::fromLatin1(e.panel)) << stack.join(", ").toStdString();
        QStringList menuStack;
        for (kit::ViewController* c : column->viewControllers()) menuStack << c->metaObject()->className();
        ASSERT_EQ(column->topViewController(), master) << menuStack.join(", ").toStdString();
    }
    shelltest::saveScreenshot(*window, QStringLiteral("pdvpanels-master-menu-comment"));
}

}  // namespace FILE_LOCAL
}  // namespace
