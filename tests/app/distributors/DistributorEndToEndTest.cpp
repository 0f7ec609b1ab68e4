// "Mis Distribuidores" on a device synchronizing with the stand-in, driven through the shell: the
// representative's distributors listed from the home, one found by its name and opened, its comment rewritten
// and left, another's e-mail changed in its header; the next synchronization replays both, the e-mail refused
// once by the back end, and the comment comes back from the back end cut into lines.
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/distributors/DistributorScreens.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellTestSupport.h"
#include "backend/handlers/pdvroot/CommentLines.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/text/TextLines.h"
#include "sync/SyncFixture.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using shelltest::pump;
using shelltest::saveScreenshot;
using shelltest::waitUntil;

class DistributorEndToEnd : public shelltest::LiveDeviceFixture {
protected:
    void SetUp() override {
        // Not connected: the header only queues and submits its change; the test synchronizes.
        shelltest::LiveDeviceFixture::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        enrolDevice(4);
        device->client()->synchronize(kGroups);
        DistributorScreens::install();
        openShell();
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
    }

    std::string backEndComment(const std::string& number, std::size_t& lines) const {
        std::string out;
        for (lines = 0;; ++lines) {
            auto line = standIn->backend->findRow("MIRVO", "RESELLER_COMMENTS",
                                                  {{"BP_NUMBER", number}, {"IND", backend::commentLineIndex(lines)}});
            if (!line) break;
            out += line->value("TEXT", std::string());
        }
        return out;
    }
    std::string backEndEmail(const std::string& number) const {
        auto row = standIn->backend->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", number}});
        return row && (*row)["EMAIL"].is_string() ? (*row)["EMAIL"].get<std::string>() : std::string();
    }
    // Chooses the distributor by typing a part of its name and tapping its row.
    DSTRBDetail* choose(DSTBRootView& list, const std::string& number) {
        auto dist = SUP_MIRVORESELLER::findByPrimaryKey(number);
        const QString name = QString::fromStdString(dist->NAME().value_or(""));
        list.searchBar()->setText(name);
        list.textDidChange(list.searchBar(), name);
        kit::TableView* t = list.tableView();
        for (int r = 0; r < t->numberOfRowsInSection(0); ++r)
            if (list.rowObject(kit::IndexPath::forRow(r, 0))->reseller->RESLLER_NUM() == number) {
                t->tapRowAtIndexPath(kit::IndexPath::forRow(r, 0));
                pump();
                break;
            }
        return qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    }

    static constexpr const char* kGroups = "SyncGrpResellerData,SyncGrpResellerLoadCtrl,SyncGrpCustData";
};

TEST_F(DistributorEndToEnd, ACommentAndAnEmailChangedOnTheScreensReplay) {
    const auto& own = standIn->demo.distributorsOfUser.at(0);
    ASSERT_GE(own.size(), 2u);
    const std::string commented = own[0], emailed = own[1];
    const std::string refusal = "Error del sistema central: distribuidor bloqueado";
    standIn->backend->scriptFailure({"RESELLER_UPDATE_EMAIL", emailed, "RESELLER", refusal, 500, 1});

    kit::Button entry;
    entry.setTag(ShellTag::kDistribuidores);
    shell->rootViewController()->navigate(&entry);
    pump();
    auto* list = qobject_cast<DSTBRootView*>(menuColumn()->topViewController());
    ASSERT_TRUE(list);
    ASSERT_TRUE(shelltest::settleUntil([list] { return list->loaded(); }));
    EXPECT_EQ(list->dataSource().size(), own.size()) << "the representative's distributors only";
    saveScreenshot(*window, QStringLiteral("distributors_e2e_list"));

    // The comment, opened from the distributor's menu.
    DSTRBDetail* detail = choose(*list, commented);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->distKey(), std::optional<QString>(QString::fromStdString(commented)));
    ASSERT_TRUE(detail->agrup());
    detail->agrup()->tableView()->tapRowAtIndexPath(DSTRBDAgrup::pathOf(DSTRBDAgrup::Comentario));
    pump();
    auto* comment = qobject_cast<DSTRBComment*>(detailColumn()->topViewController());
    ASSERT_TRUE(comment);
    ASSERT_TRUE(shelltest::waitUntil([comment] { return comment->loaded(); }));
    ASSERT_TRUE(comment->textView());
    // Longer than two back-end lines, with accents, ñ, € and an emoji where the lines meet.
    std::string text = "Reparto los jueves; ";
    while (mobile::text::characterCount(text) < 300)
        text += "la dueña abre el almacén a las siete, cierra a mediodía (€ 5,50) 😀 ";
    comment->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->textView()->text().size())},
                                           QString::fromStdString(text));
    saveScreenshot(*window, QStringLiteral("distributors_e2e_comment"));
    detailColumn()->popViewController(false);
    pump();
    ASSERT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());

    // The e-mail, in another distributor's header.
    auto* second = new DSTRBDetail(false, QString::fromStdString(emailed));
    detailColumn()->pushViewController(second, false);
    pump();
    ASSERT_TRUE(shelltest::waitUntil([&] { return second->loaded(); }));
    kit::TextField* field = second->header() ? second->header()->resellerMail() : nullptr;
    ASSERT_TRUE(field);
    field->becomeFirstResponder();
    field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, QStringLiteral("nuevo@ejemplo.es"));
    field->resignFirstResponder();
    detailColumn()->popViewController(false);
    pump();
    ASSERT_TRUE(waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); }, 10000));

    device->client()->synchronize("SyncGrpResellerData");
    std::size_t lines = 0;
    EXPECT_EQ(backEndComment(commented, lines), text);
    EXPECT_EQ(lines, backend::commentLines(text).size());
    EXPECT_NE(backEndEmail(emailed), "nuevo@ejemplo.es") << "refused once";
    EXPECT_TRUE(SUP_MIRVORESELLER::findByPrimaryKey(emailed)->pending());
    // The comment comes back cut into lines; the panel shows it whole again.
    auto deviceLines = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(commented);
    EXPECT_EQ(deviceLines.size(), lines);
    std::string shown = DistributorRules::commentText(DSTRBComment::rows(QString::fromStdString(commented))).toStdString();
    EXPECT_EQ(shown, text) << "nothing put in where the lines meet";

    // Shown again on the panel and saved again with a word more: the back end keeps exactly that.
    ASSERT_EQ(detailColumn()->topViewController(), detail);
    detail->agrup()->tableView()->tapRowAtIndexPath(DSTRBDAgrup::pathOf(DSTRBDAgrup::Comentario));
    pump();
    comment = qobject_cast<DSTRBComment*>(detailColumn()->topViewController());
    ASSERT_TRUE(comment);
    ASSERT_TRUE(shelltest::waitUntil([comment] { return comment->loaded(); }));
    ASSERT_TRUE(comment->textView());
    EXPECT_EQ(comment->textView()->text().toStdString(), text);
    const QString more = QStringLiteral(" ¡Olé, señalización ¿€?!");
    comment->textView()->replaceCharacters(kit::TextRange{static_cast<int>(comment->textView()->text().size()), 0}, more);
    comment->textView()->resignFirstResponder();
    detailColumn()->popViewController(false);
    pump();
    // The save runs off the main thread: what it wrote is sent once it has ended.
    ASSERT_TRUE(waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); }, 10000));
    device->client()->synchronize("SyncGrpResellerData");
    EXPECT_EQ(backEndComment(commented, lines), text + more.toStdString());
    EXPECT_EQ(DistributorRules::commentText(DSTRBComment::rows(QString::fromStdString(commented))).toStdString(),
              text + more.toStdString());

    // Sent again, the e-mail goes through.
    SUP_MIRVORESELLER::findByPrimaryKey(emailed)->submitPending();
    device->client()->synchronize("SyncGrpResellerData");
    EXPECT_EQ(backEndEmail(emailed), "nuevo@ejemplo.es");
}

}  // namespace FILE_LOCAL
}  // namespace
