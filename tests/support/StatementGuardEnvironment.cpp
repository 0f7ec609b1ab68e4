// Every GUI suite of the application runs with the thread of the windows guarded: a statement that the work the event
// loop dispatches there starts fails the test that made it run, with the functions that ran it.
#include "mobile/db/StatementGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace {
namespace FILE_LOCAL {

// The frames' offsets in this executable as the names of their functions (the build keeps its symbols).
std::string named(const std::string& what) {
    static const std::regex offset(R"(\(\+(0x[0-9a-f]+)\))");
    std::string offsets;
    for (std::sregex_iterator it(what.begin(), what.end(), offset), end; it != end; ++it) offsets += " " + (*it)[1].str();
    if (offsets.empty()) return what;
    // Read here: in the shell that runs addr2line, /proc/self/exe is the shell.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(("addr2line -f -C -e '" + self + "'" + offsets).c_str(), "r"), &pclose);
    if (!pipe) return what;
    std::string out = what.substr(0, what.find('\n'));
    char line[4096];
    for (bool name = true; std::fgets(line, sizeof line, pipe.get()); name = !name)
        if (name && line[0] != '?') out += std::string("\n    ") + std::string(line).substr(0, std::string(line).find('\n'));
    return out;
}

class StatementGuardEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mobile::statementguard::guardThread(std::this_thread::get_id(), mobile::statementguard::Reaction::Fault,
                                            [](const std::string& what) { ADD_FAILURE() << named(what); });
    }
    void TearDown() override { mobile::statementguard::guardThread({}, mobile::statementguard::Reaction::Log); }
};

[[maybe_unused]] const ::testing::Environment* const kInstalled =
    ::testing::AddGlobalTestEnvironment(new StatementGuardEnvironment);

}  // namespace FILE_LOCAL
}  // namespace
