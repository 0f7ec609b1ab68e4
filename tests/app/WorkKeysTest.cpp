// Work kept in the user defaults survives the application being killed (kill -9) right after the step that
// made it returned: every key the table declares, written the way the screens write, in a child process.
#include "app/activity/ZActivityControl.h"
#include "app/startup/WorkKeys.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Paths.h"
#include "mobile/values/DateTime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <functional>

namespace {

using foundation::UserDefaults;

// Runs `step` in a child process on the defaults in `file`, waits until it returned, then kills the child.
void killRightAfter(const QString& file, const std::function<void()>& step) {
    UserDefaults::setStandard(nullptr);  // the child must not inherit a store whose thread stays behind
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        WorkKeys::install();
        UserDefaults::setStandard(std::make_shared<UserDefaults>(file));
        step();
        const char done = 1;
        if (::write(fds[1], &done, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char done = 0;
    const auto got = ::read(fds[0], &done, 1);
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child died before its step returned";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

class WorkKeysTest : public ::testing::Test {
protected:
    void SetUp() override { mobile::Paths::setKeyFolder(dir_ / "keys"); }
    void TearDown() override {
        UserDefaults::setStandard(nullptr);
        UserDefaults::setWorkKeys(nullptr);
        UserDefaults::setPrivateKeys(nullptr);
        mobile::Paths::setKeyFolder({});
    }
    QByteArray plainFile() const {
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QVariant readBack(const QString& key) const { return UserDefaults(file_).storedObjectForKey(key); }

    testsupport::TempDir dir_;
    QString file_ = QString::fromStdString((dir_ / "userdefaults.json").string());
};

TEST_F(WorkKeysTest, EveryWorkKeySurvivesAKillRightAfterItWasWritten) {
    for (const WorkKey& k : WorkKeys::all()) {
        const QString key = k.prefix ? k.name + QStringLiteral("A0001") : k.name;
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(WorkKeys::carriesWork(key));
        killRightAfter(file_, [&] {
            UserDefaults::standard().update(key, [](const QVariant&) { return QVariantList{QStringLiteral("A0001")}; });
        });
        EXPECT_EQ(readBack(key), QVariant(QVariantList{QStringLiteral("A0001")}));
    }
    EXPECT_FALSE(WorkKeys::carriesWork(QStringLiteral("savedDate"))) << "a preference is not work";
}

// What names customers (a point of sale's code, a typed name, a web address) is never in clear in the defaults'
// file: written now, or found there as an earlier build wrote it and moved at the next start; read back whole.
TEST_F(WorkKeysTest, TheKeysThatHoldCustomerDataAreNeverInClear) {
    const QString customer = QStringLiteral("PDV0001234 Bar Peña https://cliente.example");
    for (const bool earlierBuild : {false, true}) {
        for (const QString& key : WorkKeys::privateKeys()) {
            SCOPED_TRACE((earlierBuild ? "found in clear: " : "written: ") + key.toStdString());
            QFile::remove(file_);
            std::filesystem::remove_all(dir_ / "private");
            if (earlierBuild) UserDefaults::setPrivateKeys(nullptr);
            {
                if (!earlierBuild) WorkKeys::install();
                UserDefaults defaults(file_);
                ASSERT_TRUE(defaults.setObject(QVariantList{customer}, key));
                ASSERT_TRUE(defaults.synchronize());
            }
            ASSERT_EQ(plainFile().contains("PDV0001234"), earlierBuild);
            WorkKeys::install();
            EXPECT_EQ(UserDefaults(file_).storedObjectForKey(key), QVariant(QVariantList{customer}));
            EXPECT_FALSE(plainFile().contains("PDV0001234")) << plainFile().toStdString();
        }
    }
}

// The activity service's own steps, as the closing of a visit runs them.
TEST_F(WorkKeysTest, ADeferredCloseSurvivesAKillRightAfterTheScreenRecordedIt) {
    killRightAfter(file_, [] {
        ZActivityControl::guardarListaActividadesPendientesCierre({"A0001", "A0002"});
        ZActivityControl::guardarFechaProximaVisita("A0002", mobile::DateTime(mobile::Date(2026, 3, 30), mobile::Time(9, 0, 0)));
        ZActivityControl::guardarCResultadoParaIDACTVT("A0002", "Acuerdo alcanzado");
    });
    UserDefaults::setStandard(std::make_shared<UserDefaults>(file_));
    EXPECT_EQ(ZActivityControl::obtenerListaActividadesPendientesCierre(), (std::vector<std::string>{"A0001", "A0002"}));
    EXPECT_EQ(ZActivityControl::obtenerFechaProximaVisitaActividad("A0002"),
              mobile::DateTime(mobile::Date(2026, 3, 30), mobile::Time(9, 0, 0)));
    EXPECT_EQ(ZActivityControl::obtenerComentarioResultadoParaIDACTVT("A0002"), "Acuerdo alcanzado");
}

}  // namespace
