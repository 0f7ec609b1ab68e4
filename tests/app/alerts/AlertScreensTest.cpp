// The alert and notice screens in the shell, driven as a user would: the home page's summary and notices,
// an alert worked and closed, an expiry alert's commitment date, the expanded list, a point of sale's
// alerts, notices read and decided. Screenshots of every screen.
#include "../shell/HomeDataSupport.h"
#include "../shell/ShellTestSupport.h"
#include "support/DrawingCheck.h"
#include "support/Gate.h"
#include "support/RefusedWrites.h"
#include "support/StatementCount.h"
#include "support/TextFitCheck.h"
#include "support/UnreadableTables.h"

#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "app/alerts/AlertCardPage.h"
#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/AlertScreens.h"
#include "app/alerts/AlertSheetWrites.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/MultipleListViewController.h"
#include "app/alerts/ZAResultContainer.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAlertExpandList.h"
#include "app/alerts/ZAlertHistory.h"
#include "app/alerts/ZAlertList.h"
#include "app/alerts/ZAvisoDetail.h"
#include "app/alerts/ZAvisoList.h"
#include "app/alerts/ZHAviso.h"
#include "app/alerts/ZHDetail.h"
#include "app/alerts/ZHResultContainer.h"
#include "app/common/GoneNotice.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ReadFailure.h"
#include "app/common/ZUIButton.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/sync/CallBackNotifications.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/BadgeView.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"

#include "SUP_MIRVOALERT_CAT_CUST.h"
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOALERT_STATUS_CUST.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"
#include "SUP_MIRVONOTIF_STATUS_CUST.h"
#include "SUP_MIRVORESELLER.h"
#include "app/common/ZLabel.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/LayerStyle.h"
#include "mobile/trace/Trace.h"

#include <map>
#include <set>
#include <tuple>

#include <QPointer>

#include "kit/controller/BarButton.h"
#include "kit/controller/BarButtonItem.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using Tab = DetailViewController::Tab;

class AlertScreensTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        ShellScreens::shared().reset();
        AlertScreens::install();
        data = std::make_unique<shelltest::HomeData>(dir_.path());
        // Keys for the rows the device creates, as a synchronization hands them out.
        std::lock_guard lock(data->mirvo->dblock());
        data->mirvo->writer().exec(
            "INSERT INTO mirvo_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES "
            "(1000,999999,1000,'device',1)");
    }
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        data.reset();
    }

    // The notices' list of the home pane, once its read has landed; null when it did not.
    ZAvisoList* openNotices() {
        pane()->changeViewToAvisos();
        shelltest::pump();
        auto* notices = dynamic_cast<ZAvisoList*>(pane()->mAvisos());
        return notices && shelltest::waitUntil([&] { return notices->loaded(); }) ? notices : nullptr;
    }

    // Alert A8 of priority 9 about distributor D0001 ("Distribuciones Núñez"), which is on the device.
    void distributorAlert(const std::string& expiry = "") {
        data->deliver<SUP_MIRVORESELLER>(data->mirvo, 80, [](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM("D0001");
            r.setNAME(std::string("Distribuciones Núñez"));
        });
        data->deliver<SUP_MIRVOALERT_ACTIVE>(data->mirvo, 17, [&](SUP_MIRVOALERT_ACTIVE& a) {
            a.setALERT_ID("A8");
            a.setPRIORITY(std::string("9"));
            a.setSTATUS(std::string("E0001"));
            a.setALERT_TYPE(std::string("ZT01"));
            a.setALERT_CAT(std::string("Z01"));
            if (!expiry.empty()) a.setEXPIRY_DATE(mobile::Date::fromText(expiry));
            a.setBP_NUMBER(std::string("D0001"));
            a.setBP_ROL(std::string("ZMVDIS"));
        });
    }

    void typedAlert(std::int64_t key, const std::string& id, const std::string& priority, const std::string& type,
                    const std::string& cat, const std::string& bp, const std::string& title, const std::string& expiry,
                    const std::string& retries = "0", const std::string& numOperExt = "") {
        data->deliver<SUP_MIRVOALERT_ACTIVE>(data->mirvo, key, [&](SUP_MIRVOALERT_ACTIVE& a) {
            a.setALERT_ID(id);
            a.setPRIORITY(priority);
            a.setSTATUS(std::string("E0001"));
            a.setALERT_TYPE(type);
            a.setALERT_CAT(cat);
            a.setALERT_DESC(title);
            a.setINIT_DATE(mobile::Date::fromText("2026-03-01"));
            a.setEXPIRY_DATE(mobile::Date::fromText(expiry));
            a.setBP_NUMBER(bp);
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setNRETRIES(retries);
            a.setNUM_OPER_EXT(numOperExt);
        });
    }
    void valueLists() {
        std::int64_t k = 500;
        for (const auto& [type, cat, desc] : std::vector<std::array<std::string, 3>>{{"ZT01", "Z01", "Incidencia de servicio"},
                                                                                     {"ZT22", "Z81", "Vencimiento de acuerdo"}}) {
            data->deliver<SUP_MIRVOALERT_CAT_CUST>(data->mirvo, ++k, [&](SUP_MIRVOALERT_CAT_CUST& c) {
                c.setALERT_TYPE(type);
                c.setALERT_CAT(cat);
                c.setALERT_CAT_DESC(desc);
            });
            data->deliver<SUP_MIRVOCRMDORD_AUTH_CUST>(data->mirvo, ++k, [&](SUP_MIRVOCRMDORD_AUTH_CUST& a) {
                a.setCRMD_PROC_TYPE(type);
                a.setCATEGORY(cat);
                a.setGC_AUTH("02");
                a.setGA_AUTH("01");
            });
        }
        for (const auto& [type, code, desc] :
             std::vector<std::array<std::string, 3>>{{"ZT01", "R01", "Visita realizada"},
                                                     {"ZT01", "R02", "Reparación solicitada"},
                                                     {"ZT22", "P01", "Renegociar acuerdo"},
                                                     {"ZT22", "P02", "Amortización anticipada"}}) {
            data->deliver<SUP_MIRVOALERT_RESULT_CUST>(data->mirvo, ++k, [&](SUP_MIRVOALERT_RESULT_CUST& r) {
                r.setALERT_TYPE(type);
                r.setRESULT_CODE(code);
                r.setCODEGRUPPE("G1");
                r.setRESULT_DESC(desc);
                r.setGRUPPE_DESC("Grupo");
            });
        }
        for (const auto& [code, desc] : std::vector<std::array<std::string, 2>>{{"E0001", "Abierta"}, {"E0003", "Cerrada"}})
            data->deliver<SUP_MIRVOALERT_STATUS_CUST>(data->mirvo, ++k, [&](SUP_MIRVOALERT_STATUS_CUST& s) {
                s.setALERT_STS_COD(code);
                s.setALERT_STS_DESC(desc);
            });
        for (const auto& [code, desc] : std::vector<std::array<std::string, 2>>{{"E0001", "Pendiente"}, {"E0003", "Leído"}})
            data->deliver<SUP_MIRVONOTIF_STATUS_CUST>(data->mirvo, ++k, [&](SUP_MIRVONOTIF_STATUS_CUST& s) {
                s.setNOTIF_STS_COD(code);
                s.setNOTIF_STS_DESC(desc);
            });
    }
    void demo() {
        valueLists();
        data->pointOfSale(1, "0000100234", "Bar La Plaza");
        data->pointOfSale(2, "0000100877", "Cafetería Central");
        typedAlert(10, "A1", "1", "ZT01", "Z01", "0000100234", "Grifo sin servicio", "2026-05-01", "2");
        typedAlert(11, "A2", "1", "ZT01", "Z01", "0000100877", "Cobro pendiente", "2026-04-20");
        typedAlert(12, "A3", "5", "ZT22", "Z81", "0000100234", "Acuerdo especial a vencer", "2026-06-15", "0", "AC00000001");
        typedAlert(13, "A4", "9", "ZT01", "Z01", "0000100877", "Revisión de la cámara", "2026-09-30");
        data->notice(30, "N1", "E0001", "2026-03-02", "09:15:00", "Nueva tarifa de grifo en vigor");
        data->deliver<SUP_MIRVONOTIFICATION>(data->mirvo, 31, [](SUP_MIRVONOTIFICATION& n) {
            n.setNOTIF_ID("N2");
            n.setNOTIF_TYPE("ZN01");
            n.setNOTIF_CAT("ZA3");
            n.setNOTIF_DESC("Campaña de terrazas: ¿participa?");
            n.setSTATUS("E0001");
            n.setCREA_DATE(mobile::Date::fromText("2026-03-09"));
            n.setCREA_TIME(mobile::Time::fromText("12:00:00"));
        });
    }

    MainTableViewController* summary() const { return dynamic_cast<MainTableViewController*>(pane()->mAlerts()); }
    // The alerts tab's number; 0 while it shows none (a summary made anew shows it when its read ends).
    int alertBadge() const {
        const auto* badge = pane()->badge(Tab::Alertas);
        return badge ? badge->text().toInt() : 0;
    }
    template <class T>
    T* presented() const {
        kit::ViewController* p = window->rootViewController();
        T* found = nullptr;
        while (p && (p = p->presentedViewController()))
            if (auto* t = dynamic_cast<T*>(p)) found = t;
        return found;
    }
    // The alert sheet on top, once what it shows is read.
    ZAlertDetail* presentedDetail() const {
        auto* detail = presented<ZAlertDetail>();
        if (detail) {
            EXPECT_TRUE(shelltest::settleUntil([detail] { return detail->loaded(); }));
        }
        return detail;
    }
    void tap(kit::Control* button) {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        shelltest::settle();  // what the tap wrote has answered
    }
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> stored(const std::string& id) { return SUP_MIRVOALERT_ACTIVE::findByAlertId(id); }
    // The alert's comment as the device keeps it: its lines' text in order, and whether any still waits for the back end.
    struct KeptComment {
        std::string text;
        bool waiting = false;
    };
    static KeptComment keptComment(const std::string& id) {
        KeptComment kept;
        for (const auto& l : SUP_MIRVOA_ALERT_COMMENTS::findByAlertId(id)) {
            kept.text += l->ALERT_UPDATE_COMMENTSIM_TEXT().value_or(l->TEXT().value_or(""));
            kept.waiting = kept.waiting || l->isPending();
        }
        return kept;
    }
    // Results recorded on A2, downloaded: one per code, in that order, with keys from `firstKey` on.
    void deliverResults(std::int64_t firstKey, std::initializer_list<const char*> codes) {
        int i = 0;
        for (const char* code : codes) {
            data->deliver<SUP_MIRVOA_ALERT_RESULTS>(data->mirvo, firstKey + i, [&](SUP_MIRVOA_ALERT_RESULTS& r) {
                r.setALERT_ID("A2");
                r.setRESULT_CODE(code);
                r.setCODEGRUPPE("G1");
                r.setCOUNTER("000" + std::to_string(i + 1));
                r.setALERTACTIVE1FK(11);
                r.setALERTACTIVE1Valid(true);
            });
            ++i;
        }
    }
    // The demo's alerts in the shell, the first card of the home's critical strip tapped: its sheet, or null.
    ZAlertDetail* openFirstCard() {
        demo();
        return openCard(0);
    }
    // The shell opened and the card at `index` of the home's critical strip tapped: its sheet, or null.
    ZAlertDetail* openCard(int index) {
        openShell();
        summary()->stripOfSection(0)->horizontalView()->tapCellAtIndex(index);
        shelltest::pump();
        return presentedDetail();
    }

    std::unique_ptr<shelltest::HomeData> data;
};

TEST_F(AlertScreensTest, HomePageShowsTheSummaryAndTheNotices) {
    demo();
    openShell();
    ASSERT_NE(summary(), nullptr);
    EXPECT_EQ(pane()->badge(Tab::Alertas)->text(), QStringLiteral("4"));
    EXPECT_EQ(pane()->badge(Tab::Avisos)->text(), QStringLiteral("2"));
    EXPECT_EQ(summary()->existence(), (QStringList{"C", "M", "B"}));
    EXPECT_EQ(summary()->titleForSection(1), QStringLiteral("Prioridad Media"));
    MultipleListViewController* medium = summary()->stripOfSection(1);
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(medium->section(), 2);
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_home_summary"));
    auto* notices = openNotices();
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->avisos().size(), 2u);
    EXPECT_EQ(ZAvisoList::detailLine(*notices->avisos().front()), QStringLiteral("02/03/2026 09:15"));
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_home_notices"));
}

// Each card shows its partner's name by the partner's role (or "N/A" when not on the device), its category's
// description and its expiry; an expiring alert with a result has no bar colour.
TEST_F(AlertScreensTest, CardsShowTheirPartnerCategoryAndExpiry) {
    demo();
    typedAlert(15, "A6", "9", "ZT01", "Z01", "0000999999", "Punto desconocido", "2026-10-01");
    typedAlert(16, "A7", "9", "ZT99", "Z99", "0000100234", "Categoría desconocida", "2026-10-02");
    distributorAlert("2026-10-03");
    data->deliver<SUP_MIRVOA_ALERT_RESULTS>(data->mirvo, 90, [](SUP_MIRVOA_ALERT_RESULTS& r) {
        r.setRESULT_CODE("P01");
        r.setCODEGRUPPE("G1");
        r.setALERT_ID("A3");
        r.setCOUNTER("1");
        r.setALERTACTIVE1FK(12);
    });
    openShell();
    ASSERT_NE(summary(), nullptr);
    auto cards = [&](int section) {
        std::set<QString> out;
        MultipleListViewController* strip = summary()->stripOfSection(section);
        if (!strip) return out;
        for (int i : strip->horizontalView()->visibleIndexes()) {
            QWidget* card = strip->horizontalView()->viewAtIndex(i);
            QStringList texts;
            for (int tag : {MultipleListViewController::kNameTag, MultipleListViewController::kCategoryTag,
                            MultipleListViewController::kExpiryTag})
                for (auto* l : card->findChildren<ZLabel*>())
                    if (kit::ViewTag::of(l) == tag) texts << l->text();
            out.insert(texts.join(QStringLiteral(" | ")));
        }
        return out;
    };
    EXPECT_EQ(cards(2), (std::set<QString>{"Cafetería Central | Incidencia de servicio | 30/09/2026",
                                           "N/A | Incidencia de servicio | 01/10/2026", "Bar La Plaza |  | 02/10/2026",
                                           "Distribuciones Núñez | Incidencia de servicio | 03/10/2026"}));
    EXPECT_EQ(cards(1), (std::set<QString>{"Bar La Plaza | Vencimiento de acuerdo | 15/06/2026"}));
    QWidget* expiring = summary()->stripOfSection(1)->horizontalView()->viewAtIndex(0);
    QWidget* bar = nullptr;
    for (auto* w : expiring->findChildren<QWidget*>())
        if (kit::ViewTag::of(w) == MultipleListViewController::kBarTag) bar = w;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(kit::LayerStyle::of(bar)->backgroundColor(), QColor(Qt::transparent));
}

// Two expiring alerts side by side, a result on one of them and one on an alert that does not expire: only the
// expiring alert with a result of its own loses its bar's colour.
TEST_F(AlertScreensTest, AnExpiringCardLosesItsBarOnlyForAResultOfItsOwn) {
    demo();
    typedAlert(18, "A9", "5", "ZT22", "Z82", "0000100877", "Segundo acuerdo a vencer", "2026-07-01");
    for (const auto& [key, id, fk] : {std::tuple{90, "A3", 12}, std::tuple{91, "A4", 13}})
        data->deliver<SUP_MIRVOA_ALERT_RESULTS>(data->mirvo, key, [&](SUP_MIRVOA_ALERT_RESULTS& r) {
            r.setRESULT_CODE("P01");
            r.setCODEGRUPPE("G1");
            r.setALERT_ID(id);
            r.setCOUNTER("1");
            r.setALERTACTIVE1FK(fk);
        });
    openShell();
    ASSERT_NE(summary(), nullptr);
    MultipleListViewController* strip = summary()->stripOfSection(1);
    ASSERT_NE(strip, nullptr);
    const auto argb = [](const QColor& c) { return c.name(QColor::HexArgb).toStdString(); };
    std::map<std::string, std::string> bars;  // alert ID, bar colour
    for (int i : strip->horizontalView()->visibleIndexes())
        for (auto* w : strip->horizontalView()->viewAtIndex(i)->findChildren<QWidget*>())
            if (kit::ViewTag::of(w) == MultipleListViewController::kBarTag)
                bars[strip->list()->at(std::size_t(i))->ALERT_ID()] = argb(kit::LayerStyle::of(w)->backgroundColor());
    EXPECT_EQ(bars, (std::map<std::string, std::string>{{"A3", argb(Qt::transparent)},
                                                        {"A9", argb(*AlertRules::priorityColour(QStringLiteral("5")))}}));
}

// Refreshed, the summary reads each priority once and each kind of look-up once for the cards all its strips
// show: not once per card, per strip, nor per time a strip is laid out.
TEST_F(AlertScreensTest, TheSummaryReadsEachLookUpOnceForTheCardsItShows) {
    demo();
    typedAlert(18, "A9", "5", "ZT22", "Z82", "0000100877", "Segundo acuerdo a vencer", "2026-07-01");
    typedAlert(19, "A10", "9", "ZT01", "Z01", "0000100234", "Otra revisión", "2026-10-05");
    distributorAlert();
    openShell();
    ASSERT_NE(summary(), nullptr);
    auto& trace = mobile::Trace::shared();
    trace.setLevel(1);
    trace.clear();
    summary()->refrescarDatos();
    shelltest::settle();
    const int strips = summary()->getCurrentSections();
    ASSERT_EQ(strips, 3);
    std::map<std::string, int> reads;
    for (const auto& request : trace.requests()) ++reads[request.className];
    trace.setLevel(0);
    trace.clear();
    EXPECT_EQ(reads, (std::map<std::string, int>{{"SUP_MIRVOALERT_ACTIVE", 4},
                                                 {"SUP_MIRVOPDV_HEAD", 1},
                                                 {"SUP_MIRVORESELLER", 1},
                                                 {"SUP_MIRVOALERT_CAT_CUST", 1},
                                                 {"SUP_MIRVOA_ALERT_RESULTS", 1}}));
    // Read together, each card still shows its own partner and category, as reading them one by one finds.
    int cards = 0;
    for (int section = 0; section < strips; ++section) {
        MultipleListViewController* strip = summary()->stripOfSection(section);
        ASSERT_NE(strip, nullptr);
        for (int i : strip->horizontalView()->visibleIndexes()) {
            const auto& alert = *strip->list()->at(std::size_t(i));
            std::map<int, QString> texts;
            for (auto* l : strip->horizontalView()->viewAtIndex(i)->findChildren<ZLabel*>())
                texts[kit::ViewTag::of(l)] = l->text();
            EXPECT_EQ(texts[MultipleListViewController::kNameTag], AlertLookups::partnerName(alert).value_or("N/A"))
                << alert.ALERT_ID();
            EXPECT_EQ(texts[MultipleListViewController::kCategoryTag], AlertLookups::categoryDescription(alert).value_or(""))
                << alert.ALERT_ID();
            ++cards;
        }
    }
    EXPECT_EQ(cards, 7);
}

TEST_F(AlertScreensTest, CardOpensTheDetailWhereAResultIsAddedCommentedAndTheAlertClosed) {
    demo();
    typedAlert(14, "A5", "1", "ZT01", "Z01", "0000100234", "Tercera crítica", "2026-04-01");
    data->deliver<SUP_MIRVOA_ALERT_COMMENTS>(data->mirvo, 40, [](SUP_MIRVOA_ALERT_COMMENTS& c) {
        c.setALERT_ID("A1");
        c.setTEXTID("A001");
        c.setIND("01");
        c.setTEXT(std::string("segunda línea"));
        c.setALERTACTIVE1FK(10);
        c.setALERTACTIVE1Valid(true);
    });
    data->deliver<SUP_MIRVOA_ALERT_COMMENTS>(data->mirvo, 41, [](SUP_MIRVOA_ALERT_COMMENTS& c) {
        c.setALERT_ID("A1");
        c.setTEXTID("A001");
        c.setIND("00");
        c.setTEXT(std::string("primera "));
        c.setALERTACTIVE1FK(10);
        c.setALERTACTIVE1Valid(true);
    });
    openShell();
    const int before = alertBadge();
    // The critical strip's first card is the latest expiry: A1.
    summary()->stripOfSection(0)->horizontalView()->tapCellAtIndex(0);
    shelltest::pump();
    auto* detail = presentedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->alert()->ALERT_ID(), "A1");
    EXPECT_EQ(detail->barTitle(), QStringLiteral("Alerta de Bar La Plaza (2º Repetición)"));
    EXPECT_TRUE(detail->permiso());
    ASSERT_NE(detail->closeButton(), nullptr);
    EXPECT_EQ(detail->closeButton()->currentTitle(), QStringLiteral("Finalizar"));
    EXPECT_EQ(detail->headerContainer()->sComment(), QStringLiteral("segunda líneaprimera "));
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_detail"));

    // "Finalizar" without a result is refused.
    kit::AlertTestHook::answerNext(0);
    tap(detail->closeButton());
    EXPECT_EQ(stored("A1")->STATUS(), "E0001");

    tap(detail->createLine());
    ASSERT_NE(detail->container(), nullptr);
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_detail_picker"));
    {
        // A pick writes the result and reads nothing on the main thread: the sheet lists what it read and added.
        testsupport::StatementCount statements({data->mirvo.get()});
        detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
        shelltest::settle();
        EXPECT_EQ(statements.count(), 0) << statements.first();
    }
    ASSERT_EQ(detail->resultContainer()->results().size(), 1u);
    EXPECT_EQ(detail->resultContainer()->descriptionOf(0), QStringLiteral("Reparación solicitada"));
    EXPECT_TRUE(detail->resultContainer()->results().front()->isCreated());
    // The same result picked again is recorded once.
    tap(detail->createLine());
    detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    shelltest::settle();
    EXPECT_EQ(detail->resultContainer()->results().size(), 1u);
    EXPECT_EQ(SUP_MIRVOA_ALERT_RESULTS::getPendingObjects().size(), 1u);

    kit::TextView* comment = detail->headerContainer()->commentView();
    ASSERT_NE(comment, nullptr);
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, QStringLiteral("Cliente avisado"));
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_detail_result_comment"));
    tap(detail->closeButton());
    shelltest::waitUntil([&] { return presented<ZAlertDetail>() == nullptr; });
    shelltest::pump();

    auto closed = stored("A1");
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->STATUS(), "E0003");
    EXPECT_TRUE(closed->CLOUSURE_DATE().has_value());
    // The comment went onto the "00" line; the "01" line is queued for deletion.
    auto line00 = SUP_MIRVOA_ALERT_COMMENTS::find(41);
    auto line01 = SUP_MIRVOA_ALERT_COMMENTS::find(40);
    ASSERT_NE(line00, nullptr);
    ASSERT_NE(line01, nullptr);
    EXPECT_EQ(line00->ALERT_UPDATE_COMMENTSIM_TEXT(), std::optional<std::string>("Cliente avisado"));
    EXPECT_EQ(line01->pendingChange(), u'D');
    // The summary was rebuilt without it.
    shelltest::waitUntil([&] { return alertBadge() == before - 1; });
    EXPECT_EQ(alertBadge(), before - 1);
    ASSERT_NE(summary(), nullptr);
    for (const auto& a : *summary()->alerts(0)) EXPECT_NE(a->ALERT_ID(), "A1");
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_home_after_closing"));
}

// "Finalizar" closes the alert the sheet holds: a close the database refuses is told, the sheet stays with the alert
// still open on it and in the store, and the next try closes it.
TEST_F(AlertScreensTest, AClosingTheDatabaseRefusesLeavesTheAlertOpenForAnotherTry) {
    auto* detail = openFirstCard();
    ASSERT_NE(detail, nullptr);
    const std::string id = detail->alert()->ALERT_ID();
    tap(detail->createLine());
    ASSERT_NE(detail->container(), nullptr);
    detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    shelltest::settle();
    ASSERT_EQ(detail->resultContainer()->results().size(), 1u);

    testsupport::RefusedWrites refused(*data->mirvo, {SUP_MIRVOALERT_ACTIVE::metaData().table()});
    tap(detail->closeButton());
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().message().startsWith(QStringLiteral("Se ha producido un error al cerrar la alerta")))
        << alerts.first().message().toStdString();
    kit::AlertTestHook::tap(alerts.first(), 0);
    ASSERT_EQ(presented<ZAlertDetail>(), detail) << "the sheet went with a close that did not happen";
    EXPECT_EQ(detail->alert()->STATUS(), "E0001") << "the sheet's alert kept the close";
    EXPECT_FALSE(detail->alert()->CLOUSURE_DATE());
    EXPECT_EQ(stored(id)->STATUS(), "E0001");

    refused.release();
    tap(detail->closeButton());
    shelltest::waitUntil([&] { return presented<ZAlertDetail>() == nullptr; });
    EXPECT_EQ(presented<ZAlertDetail>(), nullptr);
    EXPECT_EQ(stored(id)->STATUS(), "E0003");
    EXPECT_TRUE(stored(id)->CLOUSURE_DATE().has_value());
}

// A comment typed into an alert opened from the home's cards, left with "Atrás": it is kept and goes to the back
// end, and the alert opened again shows it.
TEST_F(AlertScreensTest, ACommentTypedIntoAnAlertFromTheHomesCardsIsKeptSentAndShownAgain) {
    auto* detail = openFirstCard();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(shelltest::waitUntil([&] { return detail->headerContainer()->commentView() != nullptr; }));
    const std::string id = detail->alert()->ALERT_ID();
    kit::TextView* comment = detail->headerContainer()->commentView();
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, QStringLiteral("Cliente avisado"));
    // A synchronization ends meanwhile: the home's summary is made again under the open sheet.
    QPointer<ZAlertDetail> open = detail;
    shelltest::post(ShellNotification::kActScheduledEnd);
    shelltest::settle();
    ASSERT_TRUE(open);
    detail->backAction();
    ASSERT_TRUE(shelltest::waitUntil([&] { return presented<ZAlertDetail>() == nullptr; }));
    shelltest::settle();
    const KeptComment kept = keptComment(id);
    EXPECT_EQ(kept.text, "Cliente avisado");
    EXPECT_TRUE(kept.waiting) << "nothing of the comment goes to the back end";

    summary()->stripOfSection(0)->horizontalView()->tapCellAtIndex(0);
    shelltest::pump();
    detail = presentedDetail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(shelltest::waitUntil([&] { return detail->loaded(); }));
    shelltest::settle();
    EXPECT_EQ(detail->headerContainer()->sComment(), QStringLiteral("Cliente avisado"));
    ASSERT_NE(detail->headerContainer()->commentView(), nullptr);
    EXPECT_EQ(detail->headerContainer()->commentView()->text(), QStringLiteral("Cliente avisado"));
}

// "Finalizar" tapped right after a result was picked, before its write has landed, is not refused for want of a
// result: the close follows the write.
TEST_F(AlertScreensTest, FinalizarRightAfterAPickWaitsForTheResultsWrite) {
    auto* detail = openFirstCard();
    ASSERT_NE(detail, nullptr);
    const std::string id = detail->alert()->ALERT_ID();
    tap(detail->createLine());
    ASSERT_NE(detail->container(), nullptr);
    testsupport::Gate gate;
    std::atomic<bool> holding = false;
    PackageDataWorker::inOrder(AlertSheetWrites::lane(), "de la prueba", [&gate, &holding] {
        holding = true;
        gate.wait();
    });
    ASSERT_TRUE(shelltest::waitUntil([&] { return holding.load(); }));
    detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    // Tapped without waiting for the work it starts: the result's write is still held.
    detail->closeButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);  // "Finalizar"
    shelltest::pump();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty())
        << kit::AlertTestHook::visibleAlerts().first().message().toStdString();
    EXPECT_EQ(presented<ZAlertDetail>(), detail);
    EXPECT_EQ(stored(id)->STATUS(), "E0001");

    gate.open();
    ASSERT_TRUE(shelltest::waitUntil([&] { return presented<ZAlertDetail>() == nullptr; }));
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    EXPECT_EQ(stored(id)->STATUS(), "E0003");
    EXPECT_EQ(SUP_MIRVOA_ALERT_RESULTS::getPendingObjects().size(), 1u);
}

// With the fades running, the summary's rebuild is asked for twice while the first fade is still on screen (the
// closing's report and the end of a scheduled synchronization): the lists being faded are deleted under the
// second fade, which must neither crash nor leave two summaries.
TEST_F(AlertScreensTest, ClosingAnAlertWhileTheSummaryRebuildsTwiceLeavesOneSummary) {
    demo();
    openShell();
    const int before = alertBadge();
    instant.reset();
    kit::Animation::setDurationScale(0.2);
    summary()->stripOfSection(0)->horizontalView()->tapCellAtIndex(0);
    ASSERT_TRUE(shelltest::waitUntil([&] { return presented<ZAlertDetail>() != nullptr; }));
    auto* detail = presentedDetail();
    ASSERT_TRUE(shelltest::waitUntil([&] { return detail->createLine() != nullptr; }));
    tap(detail->createLine());
    ASSERT_TRUE(shelltest::waitUntil([&] { return detail->container() != nullptr; }));
    detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    shelltest::settle();
    ASSERT_EQ(detail->resultContainer()->results().size(), 1u);
    tap(detail->closeButton());  // "Finalizar"
    ASSERT_TRUE(shelltest::waitUntil([&] { return kit::ViewAnimation::runningCount() > 0 && pane()->mAlerts(); }));
    QPointer<QObject> first = dynamic_cast<QObject*>(pane()->mAlerts());
    shelltest::post(ShellNotification::kActScheduledEnd);
    ASSERT_TRUE(shelltest::waitUntil(
        [&] { return presented<ZAlertDetail>() == nullptr && kit::ViewAnimation::runningCount() == 0 && !first; }, 10000));
    shelltest::pump();
    kit::Animation::setDurationScale(0.0);

    EXPECT_EQ(stored("A1")->STATUS(), "E0003");
    ASSERT_NE(summary(), nullptr);
    EXPECT_TRUE(shelltest::settleUntil([&] { return alertBadge() == before - 1; }));
    for (const auto& a : *summary()->alerts(0)) EXPECT_NE(a->ALERT_ID(), "A1");
    EXPECT_DOUBLE_EQ(kit::ViewAnimation::alpha(pane()->listView(Tab::Alertas)), 1.0);
}

TEST_F(AlertScreensTest, ExpiryAlertCommitmentDateSetAndClearedThenSaved) {
    demo();
    // The agreement's profitability lines, not in month order, and a later line of another agreement.
    std::int64_t k = 900;
    for (const auto& [code, month] : std::vector<std::pair<std::string, std::string>>{{"AC00000001", "2026-01-01"},
                                                                                      {"AC00000001", "2026-03-01"},
                                                                                      {"AC00000001", "2026-02-01"},
                                                                                      {"AC00000002", "2026-05-01"}})
        data->deliver<SUP_MIRVOPDV_PROFIT_AAEE_DW>(data->mirvo, ++k, [&](SUP_MIRVOPDV_PROFIT_AAEE_DW& line) {
            line.setCODACUER(code);
            line.setMES(mobile::Date::fromText(month));
        });
    openShell();
    // The medium strip holds the expiry alert A3.
    summary()->stripOfSection(1)->horizontalView()->tapCellAtIndex(0);
    shelltest::pump();
    auto* detail = presentedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->esAlertaVencimiento());
    EXPECT_EQ(detail->closeButton()->currentTitle(), QStringLiteral("Grabar"));
    EXPECT_EQ(detail->createLine()->currentTitle(), QStringLiteral("Añadir Plan de Acción"));
    // Its longer title keeps the button's right edge and takes the room it needs to the left.
    EXPECT_EQ(detail->createLine()->geometry().right() + 1, 900);
    ZHDetail* header = detail->headerContainer();
    ASSERT_TRUE(shelltest::waitUntil([&] { return header->loaded(); }));
    EXPECT_EQ(header->valueOfRow(AlertRules::HeaderRow::UltimaAmortizacion), QStringLiteral("01/03/2026"));
    header->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(ZHDetail::kDateRow, 0));
    shelltest::settle();
    // The picker's first report stores the first date offered at once.
    ASSERT_TRUE(stored("A3")->COMPRO_DATE().has_value());
    EXPECT_TRUE(header->isModifyFVenc());
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_expiry_date_picker"));
    header->popOver()->dismissPopover(false);
    shelltest::pump();
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_expiry_date_set"));
    auto* clear = header->tableView()->findChild<kit::Button*>(QStringLiteral("cleanFechaCompromiso"));
    tap(clear);
    EXPECT_FALSE(stored("A3")->COMPRO_DATE().has_value());
    // Without a date the row shows an arrow, and the arrow opens the picker as the row does.
    {
        const auto dateRow = kit::IndexPath::forRow(ZHDetail::kDateRow, 0);
        kit::TableViewCell* row = header->tableView()->cellForRowAtIndexPath(dateRow);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->accessoryType(), kit::TableViewCellAccessoryType::DetailDisclosureButton);
        header->accessoryButtonTappedForRowWithIndexPath(header->tableView(), dateRow);
        shelltest::pump();
        ASSERT_TRUE(header->popOver() && header->popOver()->isPopoverVisible()) << "the arrow opened nothing";
        // The date is kept off the main thread: the store has it once that write has ended.
        ASSERT_TRUE(shelltest::settleUntil([&] { return stored("A3")->COMPRO_DATE().has_value(); }));
        header->popOver()->dismissPopover(false);
        shelltest::pump();
        tap(header->tableView()->findChild<kit::Button*>(QStringLiteral("cleanFechaCompromiso")));
        EXPECT_FALSE(stored("A3")->COMPRO_DATE().has_value());
    }
    tap(detail->closeButton());  // "Grabar"
    shelltest::waitUntil([&] { return presented<ZAlertDetail>() == nullptr; });
    auto saved = stored("A3");
    EXPECT_FALSE(saved->COMPRO_DATE().has_value());
    EXPECT_EQ(saved->getLastOperation(), "ALERT_UPDATE_FCOMP");
    EXPECT_EQ(saved->STATUS(), "E0001");
}

// A priority with more open alerts than a strip shows: the summary counts them and reads only the first cards, the
// expanded list lists them all, and the rest of the strip is read off the windows' thread as it is scrolled to.
TEST_F(AlertScreensTest, ALongStripReadsItsCardsAsTheyComeIntoSight) {
    valueLists();
    data->pointOfSale(1, "0000100234", "Bar La Plaza");
    const int open = 3 * AlertCardPage::kCards + 2;
    for (int i = 0; i < open + 2; ++i) {
        // Each a day before the previous; two closed ones among them take no card.
        const std::string id = "L" + std::to_string(i);
        const std::string expiry = QDate(2026, 12, 31).addDays(-i).toString(Qt::ISODate).toStdString();
        if (i == 3 || i == 20)
            data->alert(100 + i, id, "1", "E0003", expiry, "Cerrada", "0000100234");
        else
            typedAlert(100 + i, id, "1", "ZT01", "Z01", "0000100234", "Alerta", expiry);
    }
    openShell();
    ASSERT_NE(summary(), nullptr);
    EXPECT_EQ(summary()->contadorElementos(), open);
    MultipleListViewController* strip = summary()->stripOfSection(0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->horizontalView()->numberOfCells(), open);
    EXPECT_LE(strip->list()->size(), std::size_t(AlertCardPage::kCards));
    // The expanded list, opened before the strip has read more, lists every open alert.
    summary()->tapInSection(0);
    shelltest::pump();
    auto* list = presented<ZAlertExpandList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(shelltest::waitUntil([&] { return list->loaded(); }));
    EXPECT_EQ(list->containerView()->numberOfRowsInSection(0), open);
    list->backAction();
    shelltest::settle();
    // The user drags the strip to its end: its last card shows the open alert that expires first.
    strip->horizontalView()->setContentOffset(open * strip->horizontalView()->cellWidth());
    const QString last = QDate(2026, 12, 31).addDays(-(open + 1)).toString(QStringLiteral("dd/MM/yyyy"));
    auto lastCardShows = [&] {
        QWidget* card = strip->horizontalView()->viewAtIndex(open - 1);
        if (!card) return false;
        for (auto* l : card->findChildren<ZLabel*>())
            if (kit::ViewTag::of(l) == MultipleListViewController::kExpiryTag) return l->text() == last;
        return false;
    };
    ASSERT_TRUE(shelltest::settleUntil(lastCardShows));
    std::set<std::string> shown;
    for (const auto& a : *strip->list()) shown.insert(a->ALERT_ID());
    EXPECT_EQ(shown.size(), strip->list()->size()) << "a card read twice";
    EXPECT_FALSE(shown.count("L3") || shown.count("L20"));
}

// A strip given cards without what they show besides the alert reads it off the windows' thread as the cards are
// drawn: a failed read is told over the strip, whose cards stay with their dates and no name made up, and a later
// fill reads it again.
TEST_F(AlertScreensTest, AStripReadsWhatItsCardsShowOffTheWindowsThreadAndTellsAFailedRead) {
    demo();
    const auto cards = std::make_shared<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>();
    *cards = AlertCardPage::firstCards("1");
    ASSERT_EQ(cards->size(), 2u);
    QWidget holder;
    holder.resize(700, 100);
    MultipleListViewController strip(2, QRect(0, 0, 700, 100), cards, Qt::red);
    strip.view()->setParent(&holder);
    auto label = [&](int index, int tag) {
        QWidget* card = strip.horizontalView()->viewAtIndex(index);
        if (card)
            for (auto* l : card->findChildren<ZLabel*>())
                if (kit::ViewTag::of(l) == tag) return l->text();
        return QStringLiteral("?");
    };
    auto noticeShown = [&] {
        for (auto* notice : holder.findChildren<QLabel*>(ReadFailure::kNoticeName))
            if (!notice->isHidden() && notice->text() == ReadFailure::kErrorDeLectura) return true;
        return false;
    };
    {
        const testsupport::UnreadableTables unreadable(testsupport::packageDatabases());
        holder.show();
        ASSERT_TRUE(shelltest::settleUntil(noticeShown)) << "a failed read of the cards' partners was not told";
    }
    EXPECT_EQ(strip.horizontalView()->numberOfCells(), 2);
    EXPECT_EQ(label(0, MultipleListViewController::kExpiryTag), QStringLiteral("01/05/2026"));
    EXPECT_EQ(label(0, MultipleListViewController::kNameTag), QString()) << "a name shown that was never read";
    strip.horizontalView()->reloadData();
    ASSERT_TRUE(shelltest::settleUntil([&] { return label(0, MultipleListViewController::kNameTag) == "Bar La Plaza"; }));
    EXPECT_EQ(label(1, MultipleListViewController::kNameTag), QStringLiteral("Cafetería Central"));
    EXPECT_FALSE(noticeShown());
}

TEST_F(AlertScreensTest, SectionHeaderOpensTheExpandedList) {
    demo();
    openShell();
    summary()->tapInSection(0);
    shelltest::pump();
    auto* list = presented<ZAlertExpandList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->barTitle(), QStringLiteral("Prioridad Critica"));
    EXPECT_EQ(list->alerts()->size(), 2u);
    EXPECT_EQ(list->alerts(), summary()->alerts(0));
    ASSERT_TRUE(shelltest::waitUntil([&] { return list->loaded(); }));
    EXPECT_EQ(list->containerView()->numberOfRowsInSection(0), 2);
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_expanded_list"));
    list->containerView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    shelltest::pump();
    auto* detail = presentedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->alert()->ALERT_ID(), "A2");
}

TEST_F(AlertScreensTest, PointOfSaleAlertsPanel) {
    demo();
    openShell();
    ASSERT_TRUE(ShellScreens::shared().pointOfSaleAlerts);
    EXPECT_TRUE(ScreenKindRegistry::shared().isKindOf(QStringLiteral("ZAlertList"), QStringLiteral("ZPDVGeneric")));
    std::unique_ptr<kit::ViewController> panel(ShellScreens::shared().pointOfSaleAlerts(QStringLiteral("0000100234")));
    auto* list = dynamic_cast<ZAlertList*>(panel.get());
    ASSERT_NE(list, nullptr);
    // One of the menu's detail panels, on their base.
    auto* base = qobject_cast<ZPDVGeneric*>(panel.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->pdvKey(), QStringLiteral("0000100234"));
    QWidget holder;
    holder.resize(700, 600);
    list->view()->setParent(&holder);
    list->view()->setGeometry(0, 0, 700, 600);
    list->viewWillAppear(false);
    holder.show();
    ASSERT_TRUE(shelltest::waitUntil([&] { return list->loaded(); }));
    shelltest::pump();
    EXPECT_EQ(list->alerts().size(), 2u);
    EXPECT_EQ(list->title(), QStringLiteral("Alertas para Bar La Plaza"));
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    // The expiry alert without action plan still shows its priority marker.
    for (int row = 0; row < 2; ++row) {
        auto* cell = list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_NE(cell->findChild<QWidget*>(QStringLiteral("marker")), nullptr) << row;
    }
    shelltest::saveScreenshot(holder, QStringLiteral("alerts_point_of_sale"));
}

TEST_F(AlertScreensTest, NoticesReadAndDecided) {
    demo();
    openShell();
    auto* notices = openNotices();
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->contadorElementos(), 2);
    // N1 (unread, not "ZA3") is marked read on opening, which reads nothing on the main thread.
    ZAvisoDetail* detail = nullptr;
    {
        testsupport::StatementCount statements({data->mirvo.get()});
        notices->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
        shelltest::pump();
        detail = presented<ZAvisoDetail>();
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(shelltest::settleUntil([&] { return detail->loaded(); }));
        EXPECT_EQ(statements.count(), 0) << statements.first();
    }
    EXPECT_FALSE(detail->isModify());
    EXPECT_EQ(detail->acceptButton(), nullptr);
    EXPECT_EQ(SUP_MIRVONOTIFICATION::findByNotifId("N1")->STATUS(), "E0003");
    // The header shows the status's text, read with the notice off the main thread: the one it has now.
    const auto statusShown = [&](ZAvisoDetail* d, const QString& text) {
        return shelltest::waitUntil([&] { return d->header()->valueOfRow(NoticeRules::HeaderRow::Estado) == text; });
    };
    EXPECT_TRUE(statusShown(detail, QStringLiteral("Leído")));
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_notice_read"));
    detail->backAction();
    shelltest::waitUntil([&] { return presented<ZAvisoDetail>() == nullptr; });
    ASSERT_TRUE(shelltest::waitUntil([&] { return notices->loaded(); }));
    shelltest::settle();  // the list reads again once the mark is stored
    EXPECT_EQ(notices->contadorElementos(), 1);
    // The tab's badge follows at once, not at the next synchronization.
    ASSERT_NE(pane()->badge(Tab::Avisos), nullptr);
    EXPECT_EQ(pane()->badge(Tab::Avisos)->text(), QStringLiteral("1"));
    // N2 ("ZA3") waits for the decision.
    notices->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    shelltest::pump();
    detail = presented<ZAvisoDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->acceptButton(), nullptr);
    EXPECT_EQ(SUP_MIRVONOTIFICATION::findByNotifId("N2")->STATUS(), "E0001");
    EXPECT_TRUE(statusShown(detail, QStringLiteral("Pendiente")));
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_notice_decision"));
    tap(detail->acceptButton());
    shelltest::waitUntil([&] { return presented<ZAvisoDetail>() == nullptr; });
    ASSERT_TRUE(shelltest::waitUntil([&] { return notices->loaded(); }));
    shelltest::settle();
    auto decided = SUP_MIRVONOTIFICATION::findByNotifId("N2");
    EXPECT_EQ(decided->DECISION(), std::optional<std::string>("A"));
    EXPECT_EQ(decided->STATUS(), "E0003");
    EXPECT_TRUE(decided->isPending());
    EXPECT_EQ(decided->getLastOperation(), "update");
    EXPECT_EQ(notices->contadorElementos(), 0);
    EXPECT_EQ(pane()->badge(Tab::Avisos), nullptr) << "no badge once every notice is read";
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_notices_after"));
}

// A decision the database refuses is told once the sheet has gone, and the notice still waits for one.
TEST_F(AlertScreensTest, ADecisionTheDatabaseRefusesIsToldAndTheNoticeStillWaits) {
    demo();
    openShell();
    auto* notices = openNotices();
    ASSERT_NE(notices, nullptr);
    notices->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));  // N2, "ZA3"
    shelltest::pump();
    auto* detail = presented<ZAvisoDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->acceptButton(), nullptr);
    const testsupport::RefusedWrites refused(*data->mirvo, {SUP_MIRVONOTIFICATION::metaData().table()});
    tap(detail->acceptButton());
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().message().startsWith(QStringLiteral("Se ha producido un error al actualizar el estado del aviso")))
        << alerts.first().message().toStdString();
    kit::AlertTestHook::tap(alerts.first(), 0);
    const auto stored = SUP_MIRVONOTIFICATION::findByNotifId("N2");
    EXPECT_EQ(stored->STATUS(), "E0001");
    EXPECT_FALSE(stored->DECISION().has_value() && !stored->DECISION()->empty());
    EXPECT_FALSE(stored->isPending());
}

TEST_F(AlertScreensTest, DeletingTheFourthAndSecondOfFourResults) {
    demo();
    // A2 has four recorded results, downloaded.
    deliverResults(60, {"R01", "R02", "R03", "R04"});
    auto* detail = openCard(1);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->alert()->ALERT_ID(), "A2");
    ZHResultContainer* results = detail->resultContainer();
    ASSERT_EQ(results->results().size(), 4u);
    // With results, "Eliminar" covers the add button.
    EXPECT_EQ(detail->deleteLine()->currentTitle(), QStringLiteral("Eliminar"));
    EXPECT_EQ(kit::ViewAnimation::alpha(detail->createLine()), 0);
    tap(detail->deleteLine());
    EXPECT_TRUE(results->tableView()->isEditing());
    EXPECT_EQ(detail->deleteLine()->currentTitle(), QStringLiteral("Borrar Selección"));
    results->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(3, 0));
    results->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    const auto marked = results->markedResults();
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0]->RESULT_CODE(), "R04") << "in the order marked";
    EXPECT_EQ(marked[1]->RESULT_CODE(), "R02");
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_detail_delete_mode"));
    kit::AlertTestHook::answerNext(1);  // "Aceptar"
    tap(detail->deleteLine());
    kit::AlertTestHook::processEvents();
    shelltest::settle();
    ASSERT_EQ(results->results().size(), 2u);
    EXPECT_EQ(results->results()[0]->RESULT_CODE(), "R01");
    EXPECT_EQ(results->results()[1]->RESULT_CODE(), "R03");
    EXPECT_FALSE(results->tableView()->isEditing());
    EXPECT_EQ(SUP_MIRVOA_ALERT_RESULTS::find(61)->pendingChange(), u'D');
    EXPECT_EQ(SUP_MIRVOA_ALERT_RESULTS::find(63)->pendingChange(), u'D');
    EXPECT_FALSE(SUP_MIRVOA_ALERT_RESULTS::find(60)->isPending());
    // Deleted results stay hidden when the list is read again.
    auto again = SUP_MIRVOALERT_ACTIVE::findByAlertId("A2");
    results->updateResults(again->ALERTRESULTSs());
    EXPECT_EQ(results->results().size(), 2u);
    shelltest::saveScreenshot(*window, QStringLiteral("alerts_detail_after_delete"));
}

// Two results marked for deletion, one taken away by a synchronization: before the question the sheet lists and asks
// only what is left; under an open question the answer deletes what is left and says that the other had gone. No
// deletion is asked of the device for the result that went.
TEST_F(AlertScreensTest, AResultASynchronizationTakesAwayIsNeitherCountedNorDeleted) {
    const struct {
        const char* when;
        bool underTheQuestion;
        QString question, told;
    } cases[] = {
        {"before the question", false, QStringLiteral("Se eliminará 1 resultado"), QStringLiteral("<none>")},
        {"under the question", true, QStringLiteral("Se eliminarán 2 resultados"),
         QStringLiteral("Se ha eliminado 1 de 2 resultados; 1 ya no estaba en el dispositivo.")},
    };
    demo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        kit::AlertTestHook::reset();
        deliverResults(70, {"R01", "R02", "R03"});
        ZAlertDetail detail("A2", ZAlertDetail::kAALERT);
        ASSERT_TRUE(shelltest::settleUntil([&] { return detail.loaded(); }));
        detail.view();
        detail.viewDidAppear(false);
        ZHResultContainer* results = detail.resultContainer();
        ASSERT_EQ(results->results().size(), 3u);
        tap(detail.deleteLine());
        kit::TableView* table = results->tableView();
        for (int row : {2, 0}) table->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));  // R03, then R01
        const auto takeAwayR01 = [&] {
            mobile::DeliveredRows rows(data->mirvo, SUP_MIRVOA_ALERT_RESULTS::metaData());
            rows.remove({mobile::Value(std::int64_t{70})});
            rows.commit();
            shelltest::post(CallBackNotifications::kFinSincronizacion);
            shelltest::settle();
        };
        if (!c.underTheQuestion) {
            takeAwayR01();
            ASSERT_EQ(results->results().size(), 2u) << "the sheet lists what is left";
            EXPECT_TRUE(table->isEditing());
            ASSERT_EQ(results->markedResults().size(), 1u);
            EXPECT_EQ(results->markedResults()[0]->RESULT_CODE(), "R03") << "the mark stays on its result";
        }
        tap(detail.deleteLine());
        ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
        const kit::AlertView question = kit::AlertTestHook::topAlert();
        EXPECT_EQ(question.message(), c.question);
        if (c.underTheQuestion) takeAwayR01();
        kit::AlertTestHook::tap(question, 1);  // "Aceptar"
        shelltest::settle();
        const auto told = kit::AlertTestHook::visibleAlerts();
        EXPECT_EQ(told.isEmpty() ? QStringLiteral("<none>") : told.back().message(), c.told);
        for (const kit::AlertView& a : told) kit::AlertView(a).dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(SUP_MIRVOA_ALERT_RESULTS::find(72)->pendingChange(), u'D') << "the result left was deleted";
        EXPECT_FALSE(SUP_MIRVOA_ALERT_RESULTS::find(71)->isPending()) << "the unmarked result was touched";
        EXPECT_EQ(SUP_MIRVOA_ALERT_RESULTS::find(70), nullptr);
        ASSERT_EQ(results->results().size(), 1u);
        EXPECT_EQ(results->results()[0]->RESULT_CODE(), "R02");
        SUP_MIRVOA_ALERT_RESULTS::find(72)->cancelPending();
    }
}

// "Agendar Visita" shows only where the creation form has a type to offer the alert's partner, asked for that
// partner as a point of sale.
TEST_F(AlertScreensTest, AVisitIsOfferedOnlyWhereTheFormHasATypeForThePartner) {
    demo();
    openShell();
    ShellScreens& screens = ShellScreens::shared();
    screens.activityCreation = [](const QString&, const QString&) -> kit::ViewController* { return nullptr; };
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        QStringList asked;
        screens.activityCreationOffers = [&](const QString& partner, const QString& role, bool indirect) {
            asked << partner + QLatin1Char('/') + role + (indirect ? QStringLiteral("/indirect") : QString());
            return offered;
        };
        ZAlertDetail detail("A1", ZAlertDetail::kAALERT);
        ASSERT_TRUE(shelltest::settleUntil([&] { return detail.loaded(); }));
        detail.view();
        detail.viewDidAppear(false);  // the bar is built once the sheet is up
        EXPECT_EQ(detail.toolbarTitles().contains(QStringLiteral("Agendar Visita")), offered)
            << detail.toolbarTitles().join('|').toStdString();
        EXPECT_EQ(asked, QStringList{QStringLiteral("0000100234/P")});
    }
}

// "Agendar Visita" opens the creation form for a partner on the device and tells of one that is not, on what the
// sheet read: the tap reads nothing (the tap check holds it).
TEST_F(AlertScreensTest, AVisitIsPlannedOnlyForAPartnerOnTheDevice) {
    demo();
    distributorAlert();
    typedAlert(15, "A9", "1", "ZT01", "Z01", "0000999999", "Punto de venta ajeno", "2026-04-01");
    openShell();
    ShellScreens& screens = ShellScreens::shared();
    QStringList opened;
    screens.activityCreation = [&](const QString& partner, const QString& role) -> kit::ViewController* {
        opened << partner + QLatin1Char('/') + role;
        return nullptr;
    };
    screens.activityCreationOffers = [](const QString&, const QString&, bool) { return true; };
    const struct {
        const char* alert;
        QString opened;  // empty: the partner is not on the device
    } cases[] = {{"A1", QStringLiteral("0000100234/P")}, {"A8", QStringLiteral("D0001/D")}, {"A9", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        opened.clear();
        kit::AlertTestHook::reset();
        ZAlertDetail detail(c.alert, ZAlertDetail::kAALERT);
        ASSERT_TRUE(shelltest::settleUntil([&] { return detail.loaded(); }));
        detail.view();
        detail.viewDidAppear(false);  // the bar is built once the sheet is up
        kit::BarButtonItem* visit = nullptr;
        for (auto* item : detail.view()->findChildren<kit::BarButtonItem*>())
            if (item->title() == QStringLiteral("Agendar Visita")) visit = item;
        ASSERT_NE(visit, nullptr) << detail.toolbarTitles().join('|').toStdString();
        visit->trigger();
        shelltest::pump();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
            ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
            EXPECT_EQ(kit::AlertTestHook::topAlert().message(),
                      QStringLiteral("No existe datos para ese interlocutor comercial"));
            kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        } else {
            EXPECT_EQ(opened, QStringList{c.opened});
            EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        }
    }
}

TEST_F(AlertScreensTest, HistoryByMonth) {
    demo();
    openShell();
    ZAlertHistory history(QStringLiteral("0000100234"));
    EXPECT_EQ(history.tableView()->numberOfSections(), 0) << "no months handed over";
    for (const auto& [month, name] : QList<std::pair<int, std::optional<QString>>>{
             {1, "Enero"}, {3, "Marzo"}, {12, "Diciembre"}, {0, std::nullopt}, {13, std::nullopt}})
        EXPECT_EQ(ZAlertHistory::getMonthString(month), name);
    EXPECT_EQ(history.getDatMonth(QDate(2016, 3, 15)), 3);
    EXPECT_EQ(history.year(), 2016);
    auto a1 = SUP_MIRVOALERT_ACTIVE::findByAlertId("A1");
    history.setMeses(QList<ZAlertHistory::Month>{{3, mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>{a1}},
                                                 {4, mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>{}},
                                                 {13, std::nullopt}});
    history.view();
    history.tableView()->reloadData();
    EXPECT_EQ(history.tableView()->numberOfSections(), 3);
    EXPECT_EQ(history.tableView()->numberOfRowsInSection(1), 1) << "an empty month still shows a row";
    // Without its month list a tap opens nothing; with it the detail opens without the way to the partner.
    history.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    shelltest::pump();
    EXPECT_EQ(presented<ZAlertDetail>(), nullptr);
    history.setMonthAlerts(0, mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>{a1});
    history.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    shelltest::pump();
    auto* detail = presentedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->hideButton());
    EXPECT_FALSE(detail->toolbarTitles().contains(QStringLiteral("Ver PdV")));
}

// The home page's alert and notice screens show every text whole inside their frames and sheets, with names,
// categories and descriptions as long as the back end sends them, and the summary's cards whole in their strip.
TEST_F(AlertScreensTest, TheHomeScreensShowTheirTextsWholeInsideTheirSheets) {
    valueLists();
    const std::string longest(40, 'x');  // the longest name, category and description the models allow
    data->deliver<SUP_MIRVOALERT_CAT_CUST>(data->mirvo, 600, [](SUP_MIRVOALERT_CAT_CUST& c) {
        c.setALERT_TYPE("ZT01");
        c.setALERT_CAT("Z02");
        c.setALERT_CAT_DESC("Reposición de material de punto de venta");
    });
    data->pointOfSale(1, "0000100234", "Bar Restaurante La Plaza Mayor de Villan");
    data->pointOfSale(2, "0000100877", "Cafetería Central");
    for (int i = 0; i < 6; ++i)
        typedAlert(10 + i, "A" + std::to_string(i), "1", "ZT01", i % 2 ? "Z02" : "Z01", i % 2 ? "0000100234" : "0000100877",
                   "Grifo sin servicio", "2026-05-01");
    for (int i = 0; i < 3; ++i)
        data->notice(30 + i, "N" + std::to_string(i), "E0001", "2026-03-02", "09:15:00",
                     "Campaña de terrazas: materiales en almacén");
    data->deliver<SUP_MIRVONOTIFICATION>(data->mirvo, 40, [](SUP_MIRVONOTIFICATION& n) {
        n.setNOTIF_ID("N9");
        n.setNOTIF_TYPE("ZN01");
        n.setNOTIF_CAT("ZA3");
        n.setNOTIF_DESC("Campaña de terrazas: ¿participa este mes?");
        n.setSTATUS("E0001");
        n.setCREA_DATE(mobile::Date::fromText("2026-03-09"));
        n.setCREA_TIME(mobile::Time::fromText("12:00:00"));
    });
    openShell();
    auto expectWhole = [&](const char* screen) {
        const auto faults = testsupport::screenFaults(*window);
        EXPECT_TRUE(faults.empty()) << screen << ":\n" << testsupport::describeFaults(faults).toStdString();
    };

    expectWhole("summary");
    MultipleListViewController* strip = summary()->stripOfSection(0);
    ASSERT_NE(strip, nullptr);
    kit::HorizontalTableView* cards = strip->horizontalView();
    ASSERT_FALSE(cards->visibleIndexes().isEmpty());
    for (int index : cards->visibleIndexes()) {
        QWidget* card = cards->viewAtIndex(index);
        const QRect inStrip(card->mapTo(cards->viewport(), QPoint(0, 0)), card->size());
        if (!inStrip.intersects(cards->viewport()->rect())) continue;
        EXPECT_TRUE(cards->viewport()->rect().contains(inStrip)) << "card " << index << " cut at the strip's edge";
    }

    summary()->tapInSection(0);
    shelltest::pump();
    ASSERT_NE(presented<ZAlertExpandList>(), nullptr);
    ASSERT_TRUE(shelltest::waitUntil([&] { return presented<ZAlertExpandList>()->loaded(); }));
    expectWhole("expanded list");
    presented<ZAlertExpandList>()->dismissViewController(false);
    shelltest::waitUntil([&] { return presented<ZAlertExpandList>() == nullptr; });

    pane()->changeViewToAvisos();
    shelltest::pump();
    expectWhole("notices");
    auto* notices = dynamic_cast<ZAvisoList*>(pane()->mAvisos());
    ASSERT_NE(notices, nullptr);
    for (int row : {0, 3}) {  // read on opening, and waiting for a decision
        notices->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        shelltest::pump();
        auto* detail = presented<ZAvisoDetail>();
        ASSERT_NE(detail, nullptr) << row;
        expectWhole(row ? "notice detail with decision" : "notice detail");
        detail->dismissViewController(false);
        shelltest::waitUntil([&] { return presented<ZAvisoDetail>() == nullptr; });
    }
}

// The comment of an open alert is the user's while they type it: a synchronization's end neither rebuilds nor
// overwrites it, and a comment typed back to what was read is no change to send.
TEST_F(AlertScreensTest, TheCommentBeingTypedSurvivesASynchronizationAndCountsOnlyWhenItDiffers) {
    demo();
    data->deliver<SUP_MIRVOA_ALERT_COMMENTS>(data->mirvo, 41, [](SUP_MIRVOA_ALERT_COMMENTS& c) {
        c.setALERT_ID("A1");
        c.setTEXTID("A001");
        c.setIND("00");
        c.setTEXT(std::string("primera"));
        c.setALERTACTIVE1FK(10);
        c.setALERTACTIVE1Valid(true);
    });
    auto* detail = openCard(0);
    ASSERT_NE(detail, nullptr);
    QPointer<kit::TextView> comment = detail->headerContainer()->commentView();
    ASSERT_TRUE(comment);
    const QString read = comment->text();
    ASSERT_TRUE(comment->becomeFirstResponder());
    comment->replaceCharacters(kit::TextRange{static_cast<int>(read.size()), 0}, QStringLiteral(" y avisado"));
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    shelltest::settle();
    ASSERT_TRUE(comment) << "the comment being typed was rebuilt";
    EXPECT_EQ(comment->text(), read + QStringLiteral(" y avisado"));
    EXPECT_TRUE(comment->isEditing());
    EXPECT_TRUE(detail->headerContainer()->isModify());
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, read);
    EXPECT_FALSE(detail->headerContainer()->isModify()) << "typed back to what was read, it is no change";
    comment->resignFirstResponder();
}

// An alert a synchronization takes off the device while its comment is being typed: the sheet says so, says the
// comment was not sent and quotes it, and goes without writing it.
TEST_F(AlertScreensTest, AnAlertWithdrawnWhileItsCommentIsTypedSaysTheCommentWasNotSent) {
    demo();
    QPointer<ZAlertDetail> detail = openCard(0);
    ASSERT_TRUE(detail);
    kit::TextView* comment = detail->headerContainer()->commentView();
    ASSERT_TRUE(comment && comment->becomeFirstResponder());
    const QString typed = QStringLiteral("Cliente avisado");
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, typed);
    {
        mobile::DeliveredRows rows(data->mirvo, SUP_MIRVOALERT_ACTIVE::metaData());
        rows.remove({mobile::Value(detail->alert()->surrogateKey())});
        rows.commit();
    }
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([&] { return !detail || !detail->presentingViewController(); }))
        << "the sheet stays open on an alert that is gone";
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    const QString told = kit::AlertTestHook::topAlert().message();
    EXPECT_EQ(told, GoneNotice::message(ZAlertDetail::kAlertaRetirada, {typed}));
    EXPECT_TRUE(told.contains(typed)) << "the comment being written went with the sheet untold";
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    shelltest::settle();
    EXPECT_TRUE(SUP_MIRVOA_ALERT_COMMENTS::getPendingObjects().empty()) << "the comment was written for what is gone";
}

// The comment as a user gives it, animations played: a tap into the field, the words typed key by key, and the
// sheet left while the field still has the keyboard, by "Atrás" or by "Finalizar" once a result is picked. The
// second time the card is opened its comment is still the one this device created and has not sent yet.
TEST_F(AlertScreensTest, ACommentTypedKeyByKeyIsKeptHoweverTheSheetIsLeft) {
    const struct {
        const char* leaving;
        bool closes;
        const char* typed;  // words of their own: the first sheet's comment stays on the alert
    } cases[] = {{"Atrás", false, " Cliente avisado"}, {"Finalizar", true, " Visita cerrada"}};
    demo();
    openShell();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaving);
        instant = std::make_unique<kit::Animation::Instant>();
        summary()->stripOfSection(0)->horizontalView()->tapCellAtIndex(0);
        shelltest::pump();
        ZAlertDetail* detail = presentedDetail();
        ASSERT_NE(detail, nullptr);
        const std::string id = detail->alert()->ALERT_ID();
        if (c.closes) {
            tap(detail->createLine());
            ASSERT_NE(detail->container(), nullptr);
            detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
            shelltest::settle();
        }
        instant.reset();
        QTest::qWait(600);
        QPointer<kit::TextView> comment = detail->headerContainer()->commentView();
        ASSERT_NE(comment, nullptr);
        QWindow* w = window->windowHandle();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                          window->mapFromGlobal(comment->mapToGlobal(comment->rect().center())));
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && comment->isAncestorOf(focused)) << "the tap did not put the keyboard in the field";
        QTest::keyClicks(focused, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        ASSERT_TRUE(comment) << "the field being typed went";
        QPointer<QWidget> leave = c.closes ? static_cast<QWidget*>(detail->closeButton()) : nullptr;
        for (kit::BarButton* b : window->findChildren<kit::BarButton*>())
            if (!c.closes && b->isVisible() && b->item() && b->item()->title() == QString::fromUtf8(c.leaving)) leave = b;
        ASSERT_TRUE(leave);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(leave->mapToGlobal(leave->rect().center())));
        ASSERT_TRUE(shelltest::waitUntil([&] { return presented<ZAlertDetail>() == nullptr; }));
        shelltest::settle();
        const KeptComment kept = keptComment(id);
        EXPECT_NE(kept.text.find(c.typed), std::string::npos) << "kept: " << kept.text;
        EXPECT_TRUE(kept.waiting) << "nothing of the comment goes to the back end";
    }
}

}  // namespace
