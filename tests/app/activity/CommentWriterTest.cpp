// The detail's comment writes: what each write leaves on the comment lines, one queue per activity, and a
// write that fails keeping its text for the next one and naming its comment.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityCommentWriter.h"
#include "kit/alert/AlertTestHook.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;
using M = SUP_MIRVOA_ACTVT_COMMENTS;

class CommentWriterTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        kit::AlertTestHook::reset();
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        activity = testsupport::deliverRow<A>(mirvo.db, 1, [](A& a) {
            a.setACTVT_ID("A1");
            a.setSTATUS(std::string("E0002"));
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    }
    void TearDown() override {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        kit::AlertTestHook::reset();
        mirvo.close();
        apptest::SettingsTest::TearDown();
    }
    std::vector<std::string> writeAndWait(ActivityCommentWriter& writer) {
        std::vector<std::string> failed;
        bool done = false;
        writer.chequearComentarios([&](const std::vector<std::string>& f) {
            failed = f;
            done = true;
        });
        writer.esperarEscrituras();
        for (int i = 0; i < 50 && !done; ++i) apptest::drainEvents();
        return failed;
    }
    // The one head line of a kind with the text its queued operation carries.
    std::pair<std::size_t, std::string> headLine(const std::string& kind) {
        const auto lines = M::findByActvtIdAndTxtId("A1", kind);
        std::string text;
        for (const auto& l : lines)
            if (l->IND() == "00")
                text = l->ACTVT_UPDATE_COMMENTSIM_TEXT().value_or(l->ACTVT_UPSERT_COMMENTIM_TEXT().value_or(""));
        return {lines.size(), text};
    }

    testsupport::OpenDb mirvo;
    std::shared_ptr<A> activity;
};

TEST_F(CommentWriterTest, WriteTransitions) {
    ActivityCommentWriter writer("A1", mirvo.db);
    EXPECT_FALSE(writer.modified("ZP02"));
    // Only the edited comment is written.
    writer.edit("ZP02", "primero");
    EXPECT_TRUE(writer.modified("ZP02"));
    EXPECT_TRUE(writeAndWait(writer).empty());
    EXPECT_FALSE(writer.modified("ZP02"));
    EXPECT_EQ(headLine("ZP02"), (std::pair<std::size_t, std::string>{1, "primero"}));
    EXPECT_TRUE(M::findByActvtIdAndTxtId("A1", "ZP01").empty());
    // Written again before it was handed over: the creation is replaced, still one line.
    writer.edit("ZP02", "segundo");
    writeAndWait(writer);
    EXPECT_EQ(headLine("ZP02"), (std::pair<std::size_t, std::string>{1, "segundo"}));
    EXPECT_EQ(M::findByActvtIdAndTxtId("A1", "ZP02").front()->getLastOperation(), "ACTVT_UPSERT_COMMENT");
    // A downloaded head line is updated.
    testsupport::deliverRow<M>(mirvo.db, 30, [](M& c) {
        c.setACTVT_ID("A1");
        c.setTEXTID("ZP03");
        c.setIND("00");
        c.setTEXT(std::string("del back end"));
        c.setACTVTACTIVE1FK(1);
    });
    writer.edit("ZP03", "próxima");
    writeAndWait(writer);
    EXPECT_EQ(M::find(30)->ACTVT_UPDATE_COMMENTSIM_TEXT(), "próxima");
}

TEST_F(CommentWriterTest, AFailedWriteKeepsItsTextAndNamesItsComment) {
    ActivityCommentWriter writer("A1", mirvo.db);
    writer.edit("ZP02", "primero");
    writeAndWait(writer);
    // The creation is handed over and waits for its replay: it takes no write now.
    for (const auto& l : M::findByActvtIdAndTxtId("A1", "ZP02")) l->submitPending();
    writer.edit("ZP02", "corregido");
    EXPECT_EQ(writeAndWait(writer), std::vector<std::string>{"ZP02"});
    kit::AlertTestHook::processEvents();
    ASSERT_FALSE(kit::AlertTestHook::visibleAlerts().isEmpty());
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts().back().message(),
              "El comentario de Resultado se encuentra bloqueado por otra transacción.");
    EXPECT_TRUE(writer.modified("ZP02")) << "written again by the next write";
    EXPECT_EQ(writer.text("ZP02"), "corregido");
}

}  // namespace FILE_LOCAL
}  // namespace
