// The segmentation panel's changes through the synchronization client: a device enrolled on the stand-in, the
// client's establishment type chosen in the panel and the O/P/B changed and written on leaving; both replayed by
// the stand-in, which then holds the new values.
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCRM_SEG_ATTRIB_CUST.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "app/AppTestSupport.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/Utils.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/segmentation/PVQuestionStore.h"
#include "app/segmentation/VolumePotentialModel.h"
#include "app/segmentation/ZFrenteSegmentationNC.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/segmentation/ZVContainer.h"
#include "app/segmentation/ZVPItem.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellTestSupport.h"
#include "app/startup/CallbackTestSupport.h"
#include "app/sync/CallBackNotifications.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableView.h"
#include "mobile/db/DatabaseScope.h"
#include "sync/SyncFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class SegmentationEndToEnd : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        standIn = std::make_unique<synctest::StandIn>(tmp / "server", 8);
        device = std::make_unique<synctest::Device>(*standIn, tmp / "device", synctest::kRep01);
        // Only these two databases become their packages' defaults. Tests that also need the third
        // one, cmkt, open it in a scope of their own.
        for (const auto& db : {device->mirvo, device->joq}) mobile::DatabaseDirectory::setDefault(db->package(), db);
        // Enrolment has to precede any synchronization, and the second package needs its own
        // subscription before it can be synchronized. These downloads supply the clients, points
        // of sale and catalogues that the tests take with findAll; without them the first
        // ASSERT_FALSE on an empty list would stop each test.
        device->enrol();
        device->client()->synchronize();
        device->client(device->joq)->subscribe();
        device->client(device->joq)->synchronize();
        PdVItemSeleccionado::getInstance().reset();
    }
    void TearDown() override {
        PdVItemSeleccionado::getInstance().reset();
        device.reset();
        standIn.reset();
        apptest::SettingsTest::TearDown();
    }
    // Scans the back end's rows of one table and returns a copy of the first whose column equals
    // the key, or nullopt when there is none. Rows lacking the column are skipped, so at() cannot
    // throw. The comparison is with a JSON string: a column holding the number 7 does not match
    // the key "7".
    std::optional<nlohmann::json> serverRow(const char* package, const char* table, const char* column, const std::string& key) {
        for (const auto& r : standIn->backend->rows(package, table))
            if (r.contains(column) && r.at(column) == key) return r;
        return std::nullopt;
    }

    // Initialised while the fixture is being constructed, before SetUp runs. This works because
    // dir_ belongs to the base class, which is already constructed by then. Server and device get
    // separate folders below it.
    std::filesystem::path tmp = dir_.path();
    std::unique_ptr<synctest::StandIn> standIn;
    // Declared after standIn so that reverse destruction order also releases the device first,
    // should TearDown not have done so.
    std::unique_ptr<synctest::Device> device;
};

TEST_F(SegmentationEndToEnd, ClientEstablishmentTypeAndOPBReplayOnTheStandIn) {
    std::string client, pdv, code, opb;
    {
        // Both databases are in scope only while the app code works on them; the block ends before
        // the synchronization below.
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto clients = SUP_JOQ00CLIE_ACTIVOS::findAll();
        ASSERT_FALSE(clients.empty());
        client = clients.front()->CODCLIE();
        pdv = clients.front()->PDV();
        const auto types = SUP_JOQ00VAL_TIPOESTABLECIM::findAll();
        ASSERT_FALSE(types.empty());
        code = types.back()->COD_TIPOEST();

        auto& context = PdVItemSeleccionado::getInstance();
        context.update(QString::fromStdString(pdv));
        context.setCodFrenteCerveza(QStringLiteral("RF"));
        // Checked up front so that a selection without an active client fails here, rather than
        // later as a puzzling missing pending row.
        ASSERT_TRUE(context.tieneClienteActivo());
        ZSegmentacion panel(kit::TableViewStyle::Grouped, QString::fromStdString(pdv));
        panel.modificarTipoEstablecimiento(QString::fromStdString(code));
        // The panel only queues its write on this lane. Reading the row before the lane has
        // drained could find nothing, or the old value.
        PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
        auto record = SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey(client);
        ASSERT_TRUE(record && record->isPending());
        // A recorded change stays pending until it is submitted; submitting is what gives the next
        // synchronization an operation to replay.
        record->submitPending();
    }
    device->client(device->joq)->synchronize();
    const auto replayed = serverRow("JOQ00", "CLIE_TIPOEST", "CODCLIE", client);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->at("COD_TIPOEST"), code);
    {
        // The server having the value is half of the round trip. The device's row must also have
        // lost its pending state, which shows that the outcome came back and was applied locally.
        mobile::DatabaseScope joq(device->joq);
        EXPECT_FALSE(SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey(client)->isPending());
    }

    // A point of sale held with its segmentation: the O/P/B written when the panel is left.
    std::string segmented;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto rows = SUP_MIRVOSEGMENTATION::findAll();
        ASSERT_FALSE(rows.empty());
        segmented = rows.front()->PDV_KEY();
        const auto values = SUP_MIRVOCRM_SEG_ATTRIB_CUST::findBySEG_NAME("ZGC_OPB");
        ASSERT_FALSE(values.empty());
        const auto value = values.back();
        opb = value->SEG_VALUE();
        // The first half left the selection on the client's point of sale, so it is moved to the
        // segmented one before the second panel is built.
        PdVItemSeleccionado::getInstance().update(QString::fromStdString(segmented));
        ZSegmentacion panel(kit::TableViewStyle::Grouped, QString::fromStdString(segmented));
        // Appearing starts the panel's loading and settling lets it finish. The model must report
        // a segmentation before an attribute is chosen, since the choice is meant to change an
        // existing row.
        panel.viewWillAppear(false);
        shelltest::settle();
        ASSERT_TRUE(panel.model().hasSegmentation);
        panel.customSelectedItem({QStringLiteral("ZGC_OPB"), QString::fromStdString(opb), QString()});
        // Choosing the item and writing it are separate steps. This call does the writing that
        // normally happens on leaving the panel, and the lane must drain before the row is looked
        // up.
        panel.actualizarSegmentacion();
        PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
        auto row = SUP_MIRVOSEGMENTATION::findByPrimaryKey(segmented);
        ASSERT_TRUE(row && row->isPending());
        row->submitPending();
        // The root row may or may not have been marked pending along with its segmentation, so it
        // is submitted only if it exists and is pending.
        if (auto root = SUP_MIRVOPDV::findByPrimaryKey(segmented); root && root->isPending()) root->submitPending();
    }
    device->client()->synchronize();
    const auto server = serverRow("MIRVO", "SEGMENTATION", "PDV_KEY", segmented);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->at("ZGC_OPB"), opb);
}

TEST_F(SegmentationEndToEnd, AVolumeLineCreatedOnTheScreenReplaysOnTheStandIn) {
    std::string pdv, category;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto roots = SUP_MIRVOPDV::findAll();
        ASSERT_FALSE(roots.empty());
        pdv = roots.front()->PDV_KEY();
        ZVolumePotential screen(QString::fromStdString(pdv));
        // The model is read here and handed over directly, so the screen has its existing lines
        // before propExiste is asked about them.
        screen.showModel(VolumePotentialModel::read(pdv));
        // A category the point of sale has no parallel line of.
        for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll()) {
            // The probe uses the same type and volume as the later creation, leaving the category
            // as the only unknown. The volume is in the user's notation, with a dot for thousands
            // and a comma for decimals: "1.234,5" must reach the server as 1234.5.
            ZVolumePotential::Resultado r{ZVPLineas::kmParalelo, QStringLiteral("1.234,5"), c->CATEGORY_ID(), {}, {}};
            if (!c->CATEGORY_ID().empty() && !screen.propExiste(r)) {
                category = c->CATEGORY_ID();
                break;
            }
        }
        ASSERT_FALSE(category.empty());
        // An empty optional is the accepted result; anything else would mean that the screen
        // turned the line down.
        ASSERT_EQ(screen.createItem({ZVPLineas::kmParalelo, QStringLiteral("1.234,5"), category, {}, {}}), std::nullopt);
        shelltest::settle();  // the line is written off the main thread
        for (const auto& line : SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects()) line->submitPending();
    }
    device->client()->synchronize();
    // The flag is needed because a loop that matches no row would run no expectation and pass
    // silently.
    bool found = false;
    // Point of sale, category and type together pick out the line. The type the screen calls
    // kmParalelo is held by the server as "2", while kmFactDist in the editor test below is held
    // as "1". Volumes are parsed to decimals on both sides instead of being compared as text.
    for (const auto& r : standIn->backend->rows("MIRVO", "PDV_VOL_POT_OWN"))
        if (r.at("PDV_KEY") == pdv && r.at("CAT_PROP") == category && r.at("TYPE") == "2") {
            found = true;
            EXPECT_EQ(mobile::Decimal::fromText(r.at("VOL").get<std::string>()), mobile::Decimal::fromText("1234.5"));
        }
    EXPECT_TRUE(found);
}

// The editor's lists, tapped as a user does.
void e2eChoose(ZVPItem& editor, int row, const std::string& value) {
    // Tapping a row opens its list in a pop-over, which is there to inspect only once events have
    // settled. The assertions that follow leave this helper on failure, not the calling test, and
    // they require it to return void.
    editor.container()->tapRowAtIndexPath({0, row});
    shelltest::settle();
    ASSERT_NE(editor.popOver(), nullptr);
    auto* list = dynamic_cast<ZVContainer*>(editor.popOver()->contentViewController());
    ASSERT_NE(list, nullptr);
    // indexOf gives -1 for a value the list does not offer. The check stops the tap on an
    // impossible row, and the message names the missing value.
    const int index = static_cast<int>(list->datos().indexOf(QString::fromStdString(value)));
    ASSERT_GE(index, 0) << value;
    list->tableView()->tapRowAtIndexPath({0, index});
    // Lets the editor take in the choice before the caller taps its next row.
    QApplication::processEvents();
}

TEST_F(SegmentationEndToEnd, ALineMadeInTheEditorReachesTheStandIn) {
    // Makes animations instantaneous for as long as it lives. Being declared first, it outlasts
    // the window and the editor's pop-overs.
    kit::Animation::Instant instant;
    std::string pdv, category;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto roots = SUP_MIRVOPDV::findAll();
        ASSERT_FALSE(roots.empty());
        pdv = roots.front()->PDV_KEY();
        ZVolumePotential screen(QString::fromStdString(pdv));
        screen.showModel(VolumePotentialModel::read(pdv));
        // A category with no billed line at the point of sale, as the editor finds it from its four levels.
        std::shared_ptr<SUP_MIRVOCATHIER_OWN_CUST> chosen;
        for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll()) {
            // The four levels are resolved back to a category the way the editor will do it, and
            // the resolved row is the one kept. Should two categories share the same levels, the
            // test therefore expects the one the lookup returns, not the one being iterated.
            // Unresolved levels and empty identifiers are passed over.
            auto found = SUP_MIRVOCATHIER_OWN_CUST::getCategoryId(c->CONTAINER(), c->SEGMENT(), c->MARK(), c->CAT_FORMAT());
            if (!found || found->CATEGORY_ID().empty()) continue;
            if (!screen.propExiste({ZVPLineas::kmFactDist, QStringLiteral("1"), found->CATEGORY_ID(), {}, {}})) {
                chosen = found;
                break;
            }
        }
        ASSERT_NE(chosen, nullptr);
        category = chosen->CATEGORY_ID();

        // Declared after the screen, which is the editor's delegate, so the window is destroyed
        // before the object the editor points to. The editor is handed to the window as its root
        // controller and is not deleted here.
        kit::Window window;
        window.show();
        auto* editor = new ZVPItem(0);
        editor->setDelegate(&screen);
        window.setRootViewController(editor);
        QApplication::processEvents();
        // Row 0 takes the line type and rows 1 to 4 the category levels, in the same order as the
        // arguments of getCategoryId above.
        e2eChoose(*editor, 0, ZVPLineas::kmFactDist.toStdString());
        e2eChoose(*editor, 1, chosen->CONTAINER());
        e2eChoose(*editor, 2, chosen->SEGMENT());
        e2eChoose(*editor, 3, chosen->MARK());
        e2eChoose(*editor, 4, chosen->CAT_FORMAT());
        // The volume row is tapped before typing, and insertText must report that the field
        // accepted the text. "2.500,25" is expected on the server as 2500.25.
        editor->container()->tapRowAtIndexPath({0, 5});
        ASSERT_TRUE(editor->volumen()->insertText(QStringLiteral("2.500,25")));
        editor->nb()->topItem()->rightBarButtonItem()->trigger();  // "Crear"
        shelltest::settle();
        const auto pending = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects();
        // Exactly one pending line shows that a single press created a single line, and the
        // operation name shows that it was queued as a creation and not as an update of an
        // existing one.
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0]->getLastOperation(), "CREATE_PDV_VOLPOT_OWN");
        for (const auto& line : pending) line->submitPending();
    }
    device->client()->synchronize();
    bool found = false;
    for (const auto& r : standIn->backend->rows("MIRVO", "PDV_VOL_POT_OWN"))
        if (r.at("PDV_KEY") == pdv && r.at("CAT_PROP") == category && r.at("TYPE") == "1") {
            found = true;
            EXPECT_EQ(mobile::Decimal::fromText(r.at("VOL").get<std::string>()), mobile::Decimal::fromText("2500.25"));
        }
    EXPECT_TRUE(found);
}

TEST_F(SegmentationEndToEnd, ANonBeerFrontChangeReplacesTheClientsFrontOnTheStandIn) {
    std::string client, front, opb;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto clients = SUP_JOQ00CLIE_ACTIVOS::findAll();
        ASSERT_FALSE(clients.empty());
        client = clients.front()->CODCLIE();
        PdVItemSeleccionado::getInstance().update(QString::fromStdString(clients.front()->PDV()));
        ZFrenteSegmentationNC panel(kit::TableViewStyle::Grouped, QString::fromStdString(clients.front()->PDV()));
        // The panel reads its codes in the background. Taking the current front earlier could
        // yield an empty code and so pass the wrong last argument to cambiarFrente.
        ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));
        const QString current = panel.codigos(0).frente;
        std::shared_ptr<SUP_JOQ00VAL_FRENTE_NC> chosen;
        // Mind the two numberings: fronts of type "C" are listed with argument 1 but shown at
        // panel position 0, whereas type "V", used further down, is listed with 0 and shown at
        // position 1. There is no break, so the last front that differs from the current one is
        // chosen.
        for (const auto& f : Utils::getFrentesNC(1))
            if (f->TIPO_FRENTE() == "C" && QString::fromStdString(f->FRENTE()) != current) chosen = f;
        ASSERT_NE(chosen, nullptr);
        front = chosen->FRENTE();
        const auto values = SUP_JOQ00VAL_CLASIF_NC::findAll();
        ASSERT_FALSE(values.empty());
        opb = values.back()->CLASIFICACION();
        // The last argument tells the panel whether the client had no front of this type before
        // the change.
        panel.cambiarFrente(FrenteNC::de(*chosen), QString::fromStdString(opb), current.isEmpty());
        shelltest::settle();  // the change is written, and read again, off the main thread
        // Waiting for leidos alone might return at once on the strength of the first reading.
        // Settling beforehand gives the write and the new reading a chance to start.
        ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));
        EXPECT_EQ(panel.codigos(0).frente, QString::fromStdString(front));  // shown from the queued creation
        const auto pending = SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects();
        ASSERT_EQ(pending.size(), 1u);
        pending.front()->submitPending();
    }
    device->client(device->joq)->synchronize();
    // Counts instead of stopping at the first match, because a creation that added a second "C"
    // front beside the old one would satisfy the value checks and be caught only by the count.
    int rows = 0;
    for (const auto& r : standIn->backend->rows("JOQ00", "CLIE_SEGMENTACION"))
        if (r.at("CODCLIE") == client && r.at("TIPO_FRENTE") == "C") {
            ++rows;
            EXPECT_EQ(r.at("FRENTE"), front);
            EXPECT_EQ(r.at("CLASIFICACION"), opb);
        }
    EXPECT_EQ(rows, 1);  // the creation replaced the client's coffee front
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        EXPECT_TRUE(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().empty());
        // A new panel shares no state with the one that made the change, so what it shows comes
        // from the database. It is given no point of sale; the selection made in the first block
        // is still in force.
        ZFrenteSegmentationNC panel(kit::TableViewStyle::Grouped, QString());
        ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));
        EXPECT_EQ(panel.codigos(0).frente, QString::fromStdString(front));  // now as downloaded
        EXPECT_EQ(panel.codigos(0).opb, QString::fromStdString(opb));
    }
}

TEST_F(SegmentationEndToEnd, ABeerFrontChangeFromTheHeaderReachesTheStandIn) {
    std::string pdv, target;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        std::shared_ptr<SUP_MIRVOPDV_HEAD> head;
        // Takes the first header whose FLAG_WF is empty and leaves the others alone.
        for (const auto& h : SUP_MIRVOPDV_HEAD::findAll())
            if (h->FLAG_WF().empty()) {
                head = h;
                break;
            }
        ASSERT_NE(head, nullptr);
        pdv = head->PDV_KEY();
        // The header's front is optional, so the candidate is wrapped to compare like with like. A
        // header without a front differs from every candidate, and any of them will then do.
        for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll())
            if (std::optional<std::string>(f->FRENTE_COD()) != head->FRENTE_COD()) target = f->FRENTE_COD();
        ASSERT_FALSE(target.empty());
        PdVItemSeleccionado::getInstance().update(QString::fromStdString(pdv));
        PVHeaderController header(kit::TableViewStyle::Plain, QString::fromStdString(pdv), false);
        header.cambiarFrente(QString::fromStdString(target), false, std::nullopt);
        shelltest::settle();  // queued off the main thread
        // Unlike the panels' rows, this one is already submitted by the header's own code, so the
        // test makes no submitPending call before synchronizing.
        ASSERT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdv)->isSubmitted());
    }
    device->client()->synchronize();
    const auto server = serverRow("MIRVO", "PDV_HEAD", "PDV_KEY", pdv);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->at("FRENTE_COD"), target);
}

TEST_F(SegmentationEndToEnd, ARefusedNonBeerFrontChangeComesBackAsDownloadedAndAnAcceptedOneEndsTheWatch) {
    // Holds the callback handler under test together with a notification centre whose posts can be
    // checked by name.
    callbacktest::HandlerRig rig;
    {
        // The handler is registered with all three databases in scope, and before anything is
        // synchronized, so that it receives the outcomes of both replays.
        mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
        rig.handler->registerWith(*device->app);
    }
    // The panel hears what the handler posts.
    const auto previous = foundation::NotificationCenter::defaultCenterShared();
    // Replaced before the panel is built, so that panel and handler meet on the rig's centre. The
    // guard puts the old one back in its destructor, which also runs when a failed ASSERT leaves
    // the test early.
    foundation::NotificationCenter::setDefaultCenter(rig.notes.center);
    struct Restore {
        std::shared_ptr<foundation::NotificationCenter> center;
        ~Restore() { foundation::NotificationCenter::setDefaultCenter(center); }
    } restore{previous};

    // Kept outside the blocks because one and the same panel must live through both
    // synchronizations. Declared after the guard and the rig, it is destroyed before either of
    // them.
    std::unique_ptr<ZFrenteSegmentationNC> panel;
    ZFrenteSegmentationNCRules::Codigos before;
    std::shared_ptr<SUP_JOQ00VAL_FRENTE_NC> chosen;
    QString opb;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto clients = SUP_JOQ00CLIE_ACTIVOS::findAll();
        ASSERT_FALSE(clients.empty());
        PdVItemSeleccionado::getInstance().update(QString::fromStdString(clients.front()->PDV()));
        panel = std::make_unique<ZFrenteSegmentationNC>(kit::TableViewStyle::Grouped, QString());
        ASSERT_TRUE(shelltest::settleUntil([&] { return (*panel).leidos(); }));
        // The codes at position 1 are kept whole, so that after the refusal the complete pair can
        // be compared and not just the front.
        before = panel->codigos(1);
        for (const auto& f : Utils::getFrentesNC(0))
            if (f->TIPO_FRENTE() == "V" && QString::fromStdString(f->FRENTE()) != before.frente) chosen = f;
        ASSERT_NE(chosen, nullptr);
        opb = QString::fromStdString(SUP_JOQ00VAL_CLASIF_NC::findAll().front()->CLASIFICACION());
        panel->cambiarFrente(FrenteNC::de(*chosen), opb, before.frente.isEmpty());
        shelltest::settle();
        ASSERT_TRUE(shelltest::settleUntil([&] { return (*panel).leidos(); }));
        EXPECT_EQ(panel->codigos(1).frente, QString::fromStdString(chosen->FRENTE()));
        SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().front()->submitPending();
    }
    // Scripted before the synchronization that is to meet it. Nothing is scripted for the second
    // attempt, which is expected to go through.
    standIn->backend->scriptFailure({"*", "*", "CLIE_SEGMENTACION", "Frente bloqueado por el sistema central", 500, 1});
    device->client(device->joq)->synchronize();
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        rig.notes.only(CallBackNotifications::kPDVChangeFrenteNCFailure);
        // The refused creation must leave nothing queued; otherwise the repeated change below
        // would not be the single pending row that the test asks for.
        EXPECT_TRUE(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().empty());
        ASSERT_TRUE(shelltest::settleUntil([&] { return (*panel).leidos(); }));
        EXPECT_EQ(panel->codigos(1), before);       // the refusal reloaded the downloaded front
        EXPECT_EQ(panel->registrosResultado(), 2);  // still waiting for an outcome

        // The same change is made again. The original last argument still holds because the panel
        // is back to the codes it had before the first attempt.
        panel->cambiarFrente(FrenteNC::de(*chosen), opb, before.frente.isEmpty());
        shelltest::settle();
        const auto again = SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects();
        ASSERT_EQ(again.size(), 1u);
        again.front()->submitPending();
    }
    // Drops the failure notice of the first round, which would otherwise spoil the check that only
    // success was posted in the second.
    rig.notes.clear();
    device->client(device->joq)->synchronize();
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        rig.notes.only(CallBackNotifications::kPDVChangeFrenteNCSuccess);
        ASSERT_TRUE(shelltest::settleUntil([&] { return (*panel).leidos(); }));
        EXPECT_EQ(panel->codigos(1).frente, QString::fromStdString(chosen->FRENTE()));
        EXPECT_EQ(panel->registrosResultado(), 0);  // confirmed: the panel stops listening
        // Released while the databases are still in scope and before the default centre is
        // restored.
        panel.reset();
    }
}

// Every outcome the simulator can report, recorded by the panel and replayed on the stand-in: the establishment type
// set, the image level set, cleared (an empty level) or left as it was (no level). A level the back end refuses is
// taken back and the user is told, in the back end's words.
TEST_F(SegmentationEndToEnd, EverySimulatorOutcomeReplaysOnTheStandInAndARefusalIsTold) {
    callbacktest::HandlerRig rig;
    {
        mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
        rig.handler->registerWith(*device->app);
    }
    // The same replacement as in the previous test, with a guard that also clears the alert hook.
    // The hook is reset at the start as well, since the checks below count visible alerts and one
    // left over would be counted too.
    const auto previous = foundation::NotificationCenter::defaultCenterShared();
    foundation::NotificationCenter::setDefaultCenter(rig.notes.center);
    struct Restore {
        std::shared_ptr<foundation::NotificationCenter> center;
        ~Restore() {
            foundation::NotificationCenter::setDefaultCenter(center);
            kit::AlertTestHook::reset();
        }
    } restore{previous};
    kit::AlertTestHook::reset();

    // The two empty cases of the image differ: nullopt leaves the client's level alone, while an
    // empty string clears it.
    struct Outcome {
        QString type;
        std::optional<QString> image;
    };
    std::vector<Outcome> outcomes;
    const PVQuestionStore store;
    // A question adds an outcome for each answer that ends the questionnaire: two if both yes and
    // no are final, none if both lead on to another question. The count of 12 guards against
    // outcomes being lost unnoticed and has to be adjusted when the questions change.
    for (const auto& q : store.allQuestions()) {
        if (q.finalYes()) outcomes.push_back({q.typeYes().value_or(QString()), q.imageYes()});
        if (q.finalNo()) outcomes.push_back({q.typeNo().value_or(QString()), q.imageNo()});
    }
    ASSERT_EQ(outcomes.size(), 12u);

    std::string client, pdv;
    std::unique_ptr<ZSegmentacion> panel;
    {
        mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
        const auto clients = SUP_JOQ00CLIE_ACTIVOS::findAll();
        ASSERT_FALSE(clients.empty());
        client = clients.front()->CODCLIE();
        pdv = clients.front()->PDV();
        auto& context = PdVItemSeleccionado::getInstance();
        context.update(QString::fromStdString(pdv));
        context.setCodFrenteCerveza(QStringLiteral("RF"));
        panel = std::make_unique<ZSegmentacion>(kit::TableViewStyle::Grouped, QString::fromStdString(pdv));
        panel->viewWillAppear(false);
    }
    // One full round: the change is recorded with the databases in scope, its lane drained and
    // whatever is pending in either table submitted. An outcome without an image simply leaves the
    // second loop nothing to do. Notices are cleared before synchronizing so that those seen
    // afterwards belong to this round, and the final pump lets resulting alerts appear.
    const auto replay = [&](const std::function<void()>& record) {
        {
            mobile::DatabaseScope mirvo(device->mirvo), joq(device->joq);
            record();
            PackageDataWorker::waitForLane(PointOfSaleWrites::kLane);
            for (const auto& r : SUP_JOQ00CLIE_TIPOEST::getPendingObjects()) r->submitPending();
            for (const auto& r : SUP_JOQ00CLIE_IMAGEN::getPendingObjects()) r->submitPending();
        }
        rig.notes.clear();
        device->client(device->joq)->synchronize();
        shelltest::pump();
    };
    // The level the server is expected to hold, starting from the downloaded one. value() throws
    // if the client has no image row, so the seed data must contain one.
    std::string image = serverRow("JOQ00", "CLIE_IMAGEN", "CODCLIE", client).value().at("COD_IMAGEN").get<std::string>();
    for (const auto& o : outcomes) {
        // Names the outcome in failure messages, keeping a cleared level, shown as '', apart from
        // no level, shown as none.
        SCOPED_TRACE(o.type.toStdString() + "/" + (o.image ? "'" + o.image->toStdString() + "'" : std::string("none")));
        replay([&] { panel->setTypeSeg(o.type, o.image); });
        // The expectation carries over between rounds. If one outcome sets level "2" and the next
        // has none, "2" is still expected; an outcome with an empty level makes the expectation
        // empty until another one sets it.
        if (o.image) image = o.image->toStdString();
        EXPECT_EQ(serverRow("JOQ00", "CLIE_TIPOEST", "CODCLIE", client).value().at("COD_TIPOEST"), o.type.toStdString());
        EXPECT_EQ(serverRow("JOQ00", "CLIE_IMAGEN", "CODCLIE", client).value().at("COD_IMAGEN"), image);
        EXPECT_FALSE(rig.notes.names().contains(CallBackNotifications::kPDVChangeFrenteNCFailure));
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        // The scopes opened inside replay have closed by now, so the device's database is opened
        // again to check that both queues are empty.
        mobile::DatabaseScope joq(device->joq);
        EXPECT_TRUE(SUP_JOQ00CLIE_IMAGEN::getPendingObjects().empty());
        EXPECT_TRUE(SUP_JOQ00CLIE_TIPOEST::getPendingObjects().empty());
    }

    // A level the back end does not accept. The server must keep the level left by the last
    // outcome, which is what image still holds.
    replay([&] { panel->modificarImagen(QStringLiteral("9")); });
    EXPECT_EQ(serverRow("JOQ00", "CLIE_IMAGEN", "CODCLIE", client).value().at("COD_IMAGEN"), image);
    const auto shown = kit::AlertTestHook::visibleAlerts();
    // An ASSERT because the next line indexes the first alert. Its text joins the panel's fixed
    // sentence and the back end's own message, separated by a line break and the word "Error:".
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].message(), ZSegmentacion::kImagenRechazada + QStringLiteral("\n Error: Código 9 no válido."));
    mobile::DatabaseScope joq(device->joq);
    EXPECT_EQ(SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey(client)->COD_IMAGEN(), image) << "taken back on the device";
    panel.reset();
}

}  // namespace
