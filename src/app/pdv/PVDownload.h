#pragma once
// The on-demand download of a point of sale found by the server search: its load requests (the point of sale's
// load control, a new root with one request per detail area, the marketing load controls and leads), the groups
// that bring the answers down, the withdrawal of a root the back end did not answer, and what the worker reports.
// The time-out and the worker withdraw under one lock, so their checks never interleave.
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class PVDownload {
public:
    static constexpr int kHistDepth = 365;
    static constexpr int kTimeoutSeconds = 120;

    enum class Report {
        Show,              // the point of sale is on the device: show it in the menu
        ErrorLost,         // "No se ha podido completar la descarga. Se ha perdido la conexión"
        ErrorNotOnDevice,  // "No se ha podido completar la descarga del PdV. Se ha perdido la conexión"
        Nothing,           // the time-out already told the representative
        Refused,           // the back end refused the point of sale: its own words, not a lost connection
    };
    static Report report(bool creationMark, bool loadMark, bool timeoutFired, bool rootOnDevice, bool refused = false);

    // The groups of each package's synchronization, each named once.
    static std::string marketingGroups();
    static std::string mainGroups(std::string_view appType);

    // Rows 1 to 17: the load control, the root with its children, the root's own load, submitted. Raises on failure.
    // Answers the root's key among the package's log records.
    static std::string queueMainRequests(const std::string& key, const std::string& user);
    // Rows 18 to 20 in the marketing package. Raises on failure.
    static void queueMarketingRequests(const std::string& key, const std::string& user);
    // Synchronizes the main package's groups, then the marketing package's: the back end grants the point of
    // sale with the main package's load request, and refuses its marketing loads until then. Raises on failure.
    static void synchronizeRequests(std::string_view appType);
    // When the root still waits as a pending creation, withdraws it (its child requests with it) and the pending
    // leads of the point of sale; answers whether it did.
    static bool withdrawIfPending(const std::string& key);
    static bool rootOnDevice(const std::string& key);
    // The back end's message when it refused the root's load (a refused root is already withdrawn by the replay's
    // outcome); none when it did not refuse it.
    static std::optional<std::string> refusal(const std::string& rootLogKey);
};
