// mirvoda-seeder: fills a stand-in's data folder before it starts: the packages' layouts and groups, demo users,
// application settings and demo data. The users' passwords and activation codes are read from standard input,
// two lines per user (password, then activation code), so they appear in no command line and no file.
#include "StandIn.h"

#include "backend/Backend.h"
#include "mobile/log/Logger.h"

#include <sodium.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Only prints, to standard error, and returns. Each caller ends the run itself, with status 2 for
// a bad command line or 0 for --help.
void usage() {
    std::cerr << "usage: mirvoda-seeder --data-dir DIR --user NAME [--user NAME]... [--points N] [--unassigned N]\n"
                 "                      [--root-points N] [--sales-points N] [--warehouse-points N] [--warehouse-distributors N] "
                 "[--activities N]\n"
                 "                      [--closed-activities N] [--actions N] [--setting custom2=SECONDS]\n"
                 "                      [--setting custom4=VERSION]\n"
                 "                      [--users-only]\n"
                 "  --users-only sets the users and settings of a stand-in seeded before, and no data.\n"
                 "  Reads two lines per user from standard input: the password, then the activation code.\n";
}

// Accepts whole decimal numbers from 0 to 1000000 and ends the process with status 2 on others.
// "12x" fails because strtol stops at the x, and "-1" fails the lower bound. A number too large
// for long comes back as LONG_MAX, so the upper bound rejects it too. That bound also keeps the
// cast to int lossless.
int number(const char* text) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 1000000) {
        usage();
        std::exit(2);
    }
    return static_cast<int>(v);
}

}  // namespace

// Exit status: 0 when seeded or for --help, 2 for a bad command line or missing credentials, 1
// when an exception stops the seeding.
int main(int argc, char** argv) {
    std::string dataDir;
    std::vector<std::string> users;
    bool usersOnly = false;
    // Starts from the demo's own counts with no users, so an option left out keeps its demo value.
    // The users are added once their credentials have been read.
    seeder::DemoOptions options = seeder::runDemo({});
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop's ++i then
        // steps past both. With "--points 50", i ends on "50" and the next turn reads the option
        // after it. An option in last place has no value and ends the run.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data-dir") {
            dataDir = value();
        } else if (a == "--user") {
            // Order matters: credentials are later read from standard input in the order the names
            // were given.
            users.push_back(value());
        } else if (a == "--users-only") {
            usersOnly = true;
        } else if (a == "--points") {
            options.pointsPerUser = number(value());
        } else if (a == "--unassigned") {
            options.unassigned = number(value());
        } else if (a == "--root-points") {
            options.rootPointsPerUser = number(value());
        } else if (a == "--sales-points") {
            options.salesPointsPerUser = number(value());
        } else if (a == "--warehouse-points") {
            options.warehousePointsPerUser = number(value());
        } else if (a == "--warehouse-distributors") {
            options.warehouseDistributorsPerUser = number(value());
        } else if (a == "--activities") {
            options.openActivitiesPerUser = number(value());
        } else if (a == "--closed-activities") {
            options.closedActivitiesPerUser = number(value());
        } else if (a == "--actions") {
            options.marketingActionsPerUser = number(value());
        } else if (a == "--setting") {
            std::string s = value();
            // Splits at the first '=', so "custom4=5.0" gives custom4 and 5.0, and any further '='
            // stays in the value.
            auto eq = s.find('=');
            if (eq == std::string::npos) {
                usage();
                return 2;
            }
            const std::string name = s.substr(0, eq), v = s.substr(eq + 1);
            if (name == "custom2")
                options.custom2 = v;
            else if (name == "custom4")
                options.custom4 = v;
            else {
                std::cerr << "unknown setting " << name << "\n";
                return 2;
            }
        } else {
            usage();
            return a == "--help" ? 0 : 2;
        }
    }
    // Checked before standard input is read, so an incomplete command line fails without waiting
    // for credentials.
    if (dataDir.empty() || users.empty()) {
        usage();
        return 2;
    }
    for (const auto& name : users) {
        seeder::DemoUser u;
        u.name = name;
        if (!std::getline(std::cin, u.password) || !std::getline(std::cin, u.activationCode) || u.password.empty() ||
            u.activationCode.empty()) {
            std::cerr << "mirvoda-seeder: no password and activation code for " << name << " on standard input\n";
            return 2;
        }
        options.users.push_back(std::move(u));
    }
    try {
        // sodium_init returns 1 when the library is already initialized, so only a negative result
        // is a failure.
        if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
        mobile::Logger::shared().setLevel(mobile::LogLevel::Warn);
        backend::BackendConfig config;
        config.dataDir = dataDir;
        // A folder that already exists is fine; a failure to create it throws and ends in the
        // handler below.
        std::filesystem::create_directories(config.dataDir);
        backend::Backend backend(config);
        seeder::registerPackages(backend);
        // Applied after all options are parsed, so these zeros win over counts given on the
        // command line: "--users-only --points 50" still asks for 0 points.
        if (usersOnly) {
            // A stand-in seeded before: only its users (with this run's passwords) and settings.
            options.pointsPerUser = options.unassigned = options.preloadPerUser = options.rootPointsPerUser = 0;
            options.distributors = 0;
            options.salesPointsPerUser = 0;
            options.warehouseDistributorsPerUser = options.warehousePointsPerUser = 0;
            options.openActivitiesPerUser = options.closedActivitiesPerUser = 0;
            options.marketingActionsPerUser = 0;
        }
        auto summary = seeder::seedDemo(backend, options);
        if (usersOnly)
            std::cout << "set " << options.users.size() << " user(s) and the settings" << std::endl;
        else
            std::cout << "seeded " << summary.pointsOfSale << " points of sale, " << summary.rootRows << " rows of general data, "
                      << summary.distributors << " distributors (" << summary.distributorRows << " rows), " << summary.salesRows
                      << " rows of sales, " << summary.financeRows << " rows of finance, " << summary.warehouseRows
                      << " rows of profit and loss and purchases, " << summary.activities << " activities, "
                      << summary.marketingActions << " marketing actions, " << summary.marketingLeads << " leads, "
                      << options.users.size() << " user(s)" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mirvoda-seeder: " << e.what() << "\n";
        return 1;
    }
}
