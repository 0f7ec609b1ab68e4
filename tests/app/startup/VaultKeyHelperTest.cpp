// The vault's key derived by its helper program, as the application's main has it derived: the application's own
// program does not start without it, and a start whose helper gives no key leaves the device as it was.
#include "DeviceDataFiles.h"
#include "StartupTestSupport.h"
#include "app/startup/StartupTexts.h"
#include "mobile/vault/KeyDerivation.h"
#include "support/BuiltProgram.h"
#include "support/TempDir.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace startuptest {
namespace {

namespace fs = std::filesystem;
using Delegate = TERVALON_RODEDEAppDelegate;

// The application's program as it is installed, but with no helper beside it: it says what is missing and ends
// before it writes anything.
TEST(Launch, TheApplicationDoesNotStartWithoutItsVaultKeyHelper) {
    testsupport::TempDir dir;
    const fs::path installed = dir.path() / "bin";
    fs::create_directories(installed);
    // The program looks beside the file it was started from.
    std::error_code linked;
    fs::create_hard_link(testsupport::builtProgram(MIRVODA_APP_EXE), installed / "mirvoda", linked);
    if (linked) fs::copy_file(testsupport::builtProgram(MIRVODA_APP_EXE), installed / "mirvoda");
    const fs::path data = dir.path() / "data";
    const std::string program = (installed / "mirvoda").string();
    std::vector<std::string> args{program, "--data-dir", data.string(), "--quit-after", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (dir.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    const std::string said = fileBytes(dir.path() / "stderr");
    EXPECT_NE(said.find("No se encuentra " + (installed / mobile::KeyDerivation::kHelperName).string()), std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(data));
}

// The vault's key derived by its helper program, as the application's main has it derived. A start whose helper
// gives no key (here: there is none) is not one that lost its keys: it stops with nothing of the device moved, for
// the same user and for another who signs in, and the next start opens everything.
TEST_F(StartupTest, AVaultKeyItsHelperCannotDeriveStopsTheStartWithNothingSetAside) {
    struct HelperInUse {
        ~HelperInUse() { mobile::KeyDerivation::useHelper({}); }
    } restore;
    const fs::path helper = testsupport::builtProgram(MIRVODA_VAULT_KEY_EXE);
    mobile::KeyDerivation::useHelper(helper);
    expectShellWithData(start());
    ASSERT_NE(delegate_->messagingvault(), nullptr);
    quit();
    const auto before = dataFiles(device_);
    ASSERT_TRUE(before.count("vault/MirvodaMessagingVault.vault"));
    for (const synctest::Rep* user : {&synctest::kRep01, &synctest::kRep02}) {
        SCOPED_TRACE(user->user);
        setSetting(QStringLiteral("supusername"), QString::fromLatin1(user->user));
        setSetting(QStringLiteral("ldap_user"), QString::fromLatin1(user->user));
        mobile::KeyDerivation::useHelper(root_ / "gone" / mobile::KeyDerivation::kHelperName);
        terminated_ = -1;
        kit::AlertTestHook::reset();
        Delegate& failed = start();
        EXPECT_FALSE(failed.shellShown());
        EXPECT_FALSE(alertShown(StartupTexts::kClavesPerdidasApartar));
        // Another user's start tells the failure and ends once the alert is dismissed.
        for (const auto& alert : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(alert, 0);
        kit::AlertTestHook::processEvents();
        EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
        quit();
        EXPECT_EQ(differences(before, dataFiles(device_)), std::vector<std::string>{});
    }
    setSetting(QStringLiteral("supusername"), QString::fromLatin1(synctest::kRep01.user));
    setSetting(QStringLiteral("ldap_user"), QString::fromLatin1(synctest::kRep01.user));
    mobile::KeyDerivation::useHelper(helper);
    terminated_ = -1;
    kit::AlertTestHook::reset();
    expectShellWithData(start());
    EXPECT_FALSE(texts_.contains(InitializingView::kSync)) << "a second start does not download again";
}

}  // namespace
}  // namespace startuptest
