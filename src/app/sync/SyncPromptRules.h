#pragma once
// When the application may propose a synchronization: the interval rules (shared by the status panel and the
// synchronization prompt) and the daily rule. Pure: every input is passed in, nothing is read or stored.
#include <QString>

#include <optional>

namespace foundation {
class UserDefaults;
}

// What the prompt decision looks at. Times are seconds since 1970; an absent stored time counts as 0.
struct SyncPromptInputs {
    double now = 0;
    std::optional<double> lastAllSync;  // "kLastAllSync": end of the last full synchronization
    std::optional<double> lastAsk;      // "kLastAsk": last time the prompt was answered "No"
    std::optional<QString> custom2;     // server-pushed interval in seconds
    bool hasPendingOperations = false;  // the main package has pending operations
    int connectionStatus = 0;           // middleware connection status; 103 is connected
    bool networkReachable = false;
    bool synchronizing = false;  // a synchronization is running
    bool promptShowing = false;  // a prompt of our own is on screen
    QString timeZoneId;          // zone of the daily rule; empty: the process default
};

enum class SyncPromptKind { None, Daily, Pending };

struct SyncPromptDecision {
    SyncPromptKind kind = SyncPromptKind::None;
    QString title;
    QString message;

    bool shouldPrompt() const { return kind != SyncPromptKind::None; }
};

class SyncPromptRules {
public:
    SyncPromptRules() = delete;

    static constexpr double kDefaultInterval = 10800;
    static constexpr int kConnectedStatus = 103;
    static constexpr int kPromptTag = 100000123;

    static const QString kDailyTitle;
    static const QString kDailyMessage;
    static const QString kPendingTitle;
    static const QString kPendingMessage;
    static const QString kAnswerNo;
    static const QString kAnswerYes;

    // Seconds between synchronizations and between prompts: the leading number of `custom2`; the default when
    // it is absent, empty, has no leading number or is not a positive finite number (0 would prompt endlessly).
    static double planificacionEntreSincronizaciones(const std::optional<QString>& custom2);
    // Strictly more than one interval has passed since the last full synchronization.
    static bool puedeSincronizarCadaTresHoras(double now, double lastAllSync, double interval);
    // Strictly more than one interval has passed since the prompt was last answered "No".
    static bool puedePreguntarCadaTresHoras(double now, double lastAsk, double interval);
    // No full synchronization has completed on today's calendar day (in the zone given, else the process
    // default); never synchronized (0 or less) counts as due.
    static bool sincronizacionDiaria(double now, double lastAllSync, const QString& timeZoneId = {});

    // The prompt to show, if any: only while connected, with network, no synchronization running and no
    // prompt showing; the daily prompt when due and the ask rule allows it, else the pending-operations prompt
    // when operations wait and both interval rules allow it.
    static SyncPromptDecision decide(const SyncPromptInputs& inputs);

    // A stored time as the rules take it (absent or not a number: nothing).
    static std::optional<double> storedTime(const foundation::UserDefaults& defaults, const QString& key);
};
