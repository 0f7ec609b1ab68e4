// A task's comment against a package database: read back with the texts of pending operations, rewritten into
// one line with the others deleted, a second edit before submission rewriting the creation, and a line awaiting
// its replay refusing the change without losing the other lines.
#include "TaskData.h"
#include "app/AppTestSupport.h"
#include "app/tasks/ComentarioTarea.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The screen plays no part here: ComentarioTarea is called directly on delivered rows, and the
// pending operations left in the comment table are what the tests look at.
class TaskCommentTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Must stay below dir: members are built in declaration order and destroyed in reverse, so
    // data receives the path of a folder object already built and is destroyed before it.
    tasktest::TaskData data{dir.path()};

    std::shared_ptr<SUP_MIRVOTASK_COMMENTS> line(std::int64_t key) { return SUP_MIRVOTASK_COMMENTS::find(key); }
};

TEST_F(TaskCommentTest, RewriteKeepsOneLineAndDeletesTheOthers) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> lines;  // IND, TEXTID in list order
        std::int64_t updated;                                    // key of the line that takes the text
        std::vector<std::int64_t> deleted;
    };
    const std::vector<Case> cases = {
        {"00 then 01", {{"00", "A001"}, {"01", "A001"}}, 11, {12}},
        {"01 then 00", {{"01", "A001"}, {"00", "A001"}}, 12, {11}},
        {"another text stays", {{"00", "Z001"}, {"01", "A001"}}, 12, {}},
    };
    std::int64_t task = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "T" + std::to_string(task);
        auto t = data.tarea(task, {id});
        std::int64_t key = 11;
        // Keys are the task number times 100 plus a counter from 11: the first case stores 111 and
        // 112, the second 211 and 212. The 11 and 12 in the table are those offsets, not whole
        // keys.
        for (const auto& [ind, textId] : c.lines) data.linea(task * 100 + key++, task, id, ind, "antes ", textId);
        // Reading joins the lines whatever their TEXTID, so the case with a Z001 line also gives
        // the text twice, although rewriting leaves that line alone.
        EXPECT_EQ(ComentarioTarea::leer(*t), QStringLiteral("antes antes "));
        EXPECT_EQ(ComentarioTarea::guardar(t, "Comentario nuevo"), ComentarioTarea::Resultado::Guardado);
        auto updated = line(task * 100 + c.updated);
        EXPECT_EQ(updated->TASK_UPDATE_COMMENTSIM_TEXT(), std::optional<std::string>("Comentario nuevo"));
        for (std::int64_t d : c.deleted) EXPECT_EQ(line(task * 100 + d)->pendingChange(), u'D') << d;
        std::size_t pending = SUP_MIRVOTASK_COMMENTS::getPendingObjects().size();
        EXPECT_EQ(pending, 1 + c.deleted.size());
        // The pending list is not limited to one task. Without this the next case would count
        // these operations along with its own.
        for (const auto& p : SUP_MIRVOTASK_COMMENTS::getPendingObjects()) p->cancelPending();
        ++task;
    }
}

TEST_F(TaskCommentTest, NewLineThenASecondEditBeforeSubmission) {
    auto t = data.tarea(1, {"T1"});
    data.linea(5, 1, "T1", "00", "Otro texto", "Z001");
    EXPECT_EQ(ComentarioTarea::guardar(t, "Primera versión"), ComentarioTarea::Resultado::Guardado);
    // The first save found just the Z001 line and so created one. This save meets that creation
    // still unsent and changes its text in place; a delivered line would carry an update instead.
    EXPECT_EQ(ComentarioTarea::guardar(t, "Segunda versión"), ComentarioTarea::Resultado::Guardado);
    const auto pending = SUP_MIRVOTASK_COMMENTS::getPendingObjects();
    ASSERT_EQ(pending.size(), 1u) << "one creation, rewritten";
    EXPECT_EQ(pending[0]->pendingChange(), u'C');
    EXPECT_EQ(pending[0]->IND(), "00");
    EXPECT_EQ(pending[0]->TASK_UPSERT_COMMENTSIM_TEXT(), std::optional<std::string>("Segunda versión"));
    EXPECT_EQ(ComentarioTarea::leer(*t), QStringLiteral("Otro textoSegunda versión"));
    EXPECT_FALSE(line(5)->isPending()) << "the other text is never rewritten";
}

TEST_F(TaskCommentTest, ALineAwaitingItsReplayRefusesAndNothingIsDeleted) {
    auto t = data.tarea(1, {"T1"});
    EXPECT_EQ(ComentarioTarea::guardar(t, "Enviado"), ComentarioTarea::Resultado::Guardado);
    auto created = SUP_MIRVOTASK_COMMENTS::getPendingObjects();
    ASSERT_EQ(created.size(), 1u);
    // From here the creation is submitted and waits for its replay, so its text can no longer be
    // rewritten as in the test above.
    created[0]->submitPending();
    // Line "02" would be deleted by a rewrite that went through. It is there to show that the
    // refusal comes before the deletions.
    data.linea(12, 1, "T1", "02", "dos");
    EXPECT_EQ(ComentarioTarea::guardar(t, "Otra vez"), ComentarioTarea::Resultado::Bloqueado);
    EXPECT_FALSE(line(12)->isPending()) << "no line is deleted while the text has nowhere to go";
    EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::find(created[0]->surrogateKey())->TASK_UPSERT_COMMENTSIM_TEXT(),
              std::optional<std::string>("Enviado"));
}

}  // namespace
