// Screens left open while a synchronization changes, adds and removes their rows at the back end: each shows the
// rows as they now are when the run ends, without being closed and opened again.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/alerts/ZAlertList.h"
#include "app/alerts/ZAvisoList.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/tasks/ZTareaList.h"
#include "kit/controls/Label.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace open_screens_follow_sync_test {

using nlohmann::json;

// A screen open on its rows: what the back end keeps them in, and what the screen draws of each.
struct OpenScreen {
    const char* name;
    const char* entity;
    const char* key;         // the rows' key column
    const char* shownText;   // a column the row draws
    const char* membership;  // the tag the back end assigns the rows to the user with
    std::function<std::unique_ptr<kit::TableViewController>()> open;
    std::function<bool(kit::TableViewController*)> loaded;
    std::function<std::vector<std::string>(kit::TableViewController*)> keys;  // the rows' keys, in the order drawn
};

// Every text the table draws in its rows.
QStringList drawnTexts(kit::TableViewController* screen) {
    QStringList out;
    kit::TableView* table = screen->tableView();
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            std::unique_ptr<kit::TableViewCell> cell(screen->cellForRowAtIndexPath(table, kit::IndexPath::forRow(r, s)));
            for (const kit::Label* l : cell->findChildren<kit::Label*>()) out << l->text();
            for (const QLabel* l : cell->findChildren<QLabel*>()) out << l->text();
        }
    return out;
}

// The point of sale of rep01 with the most open alerts on the device.
std::string pointOfSaleWithAlerts() {
    std::map<std::string, int> open;
    for (const auto& a : SUP_MIRVOALERT_ACTIVE::findAll())
        if (a->BP_ROL() == std::optional<std::string>("ZCRPDV") && a->STATUS() != std::optional<std::string>("E0003"))
            ++open[a->BP_NUMBER().value_or("")];
    auto best = std::max_element(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == open.end() ? std::string() : best->first;
}

template <class Screen>
bool loadedAs(kit::TableViewController* s) {
    return static_cast<Screen*>(s)->loaded();
}

const OpenScreen kScreens[] = {
    {"a point of sale's alerts", "ALERT_ACTIVE", "ALERT_ID", "EXPIRY_DATE", "alerts",
     [] { return std::make_unique<ZAlertList>(kit::TableViewStyle::Grouped, QString::fromStdString(pointOfSaleWithAlerts())); },
     loadedAs<ZAlertList>,
     [](kit::TableViewController* s) {
         std::vector<std::string> out;
         for (const auto& row : static_cast<ZAlertList*>(s)->alerts()) out.push_back(row.alertId);
         return out;
     }},
    {"the notices", "NOTIFICATION", "NOTIF_ID", "NOTIF_DESC", "notices",
     [] { return std::make_unique<ZAvisoList>(kit::TableViewStyle::Grouped); }, loadedAs<ZAvisoList>,
     [](kit::TableViewController* s) {
         std::vector<std::string> out;
         for (const auto& n : static_cast<ZAvisoList*>(s)->avisos()) out.push_back(n->NOTIF_ID());
         return out;
     }},
    {"the tasks", "TASK", "TASK_ID", "TASK_DESC", "assigned",
     [] { return std::make_unique<ZTareaList>(kit::TableViewStyle::Grouped); }, loadedAs<ZTareaList>,
     [](kit::TableViewController* s) {
         std::vector<std::string> out;
         for (const auto& t : static_cast<ZTareaList*>(s)->tareas()) out.push_back(t->TASK_ID());
         return out;
     }},
};

class OpenScreensFollowSync : public shelltest::LiveDeviceFixture {};

TEST_F(OpenScreensFollowSync, AnOpenScreenShowsTheRowsASynchronizationChangedAddedAndRemoved) {
    enrolDevice(6);
    synchronizeAll();
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    for (const OpenScreen& c : kScreens) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<kit::TableViewController> screen = c.open();
        screen->view()->resize(720, 600);
        screen->view()->show();
        ASSERT_TRUE(shelltest::waitUntil([&] { return c.loaded(screen.get()); }, 20000));
        const std::vector<std::string> before = c.keys(screen.get());
        ASSERT_GE(before.size(), 2u) << "the demo data gives the screen rows to change";

        // At the back end: the first row goes, the second is renamed, a copy of the second comes in.
        const std::string gone = before[0], changed = before[1];
        std::string added = changed;
        added.replace(added.size() - 3, 3, "999");
        auto row = standIn->backend->findRow("MIRVO", c.entity, json{{c.key, changed}});
        ASSERT_TRUE(row);
        const std::string text = std::string(c.shownText) == "EXPIRY_DATE" ? "2027-01-15" : "Cambiado en el servidor";
        (*row)[c.shownText] = text;
        json copy = *row;
        copy[c.key] = added;
        standIn->backend->upsertRows("MIRVO", c.entity, {*row, copy});
        standIn->backend->addMembership(synctest::kRep01.user, "MIRVO", c.entity, json{{c.key, added}}, c.membership);
        standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", c.entity, json{{c.key, gone}});
        standIn->backend->deleteRows("MIRVO", c.entity, {json{{c.key, gone}}});

        device->client()->synchronize();
        const auto shows = [&] {
            const auto keys = c.keys(screen.get());
            const std::set<std::string> now(keys.begin(), keys.end());
            return !now.count(gone) && now.count(added) && now.count(changed);
        };
        EXPECT_TRUE(shelltest::waitUntil(shows, 20000)) << "the open screen still shows the rows of before the run";
        const QString drawn =
            std::string(c.shownText) == "EXPIRY_DATE" ? QStringLiteral("Vencimiento: 15/01/2027") : QString::fromStdString(text);
        const QStringList texts = drawnTexts(screen.get());
        EXPECT_GE(texts.count(drawn), 2) << "the changed row and its copy draw the new text: "
                                         << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), static_cast<int>(c.keys(screen.get()).size()));
    }
}

}  // namespace open_screens_follow_sync_test
