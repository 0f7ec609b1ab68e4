#pragma once
// A user's action that writes in more than one store (the three package databases in WAL mode and the user
// defaults, which no transaction spans) is carried as one intent: its kind, its id and its inputs are written
// through to the user defaults before its first effect, then its steps run in the order its kind declares,
// each idempotent under the intent (done again, it leaves what done once leaves). An intent a crash cut short
// is carried to its end at the next start, before any screen reads the state.
#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

struct Intent {
    QString kind;
    QString id;
    QVariantMap inputs;
    // The starts whose carrying of it failed.
    int failedCarries = 0;
};

struct IntentStep {
    std::string name;
    // Answers false when the action is abandoned here: nothing of it reached a store, so it ends with no effect.
    std::function<bool(Intent&)> run;
};

struct IntentKind {
    QString name;
    std::vector<IntentStep> steps;
};

// What one start's carrying came to.
struct IntentCarry {
    int finished = 0;  // carried to their end, or abandoned by a step with no effect
    int kept = 0;      // a step could not run: recorded still, for the next start
    int dropped = 0;   // could not be carried at kMaxCarries starts in a row: no longer recorded
    int total() const { return finished + kept + dropped; }
};

// The steps of a kind whose inputs are a type of its own. `Inputs` gives `static Inputs fromMap(const QVariantMap&)`
// and `QVariantMap toMap() const` (the journal's form, which earlier builds' records share): a step reads and
// settles the typed inputs, and what it settles is recorded before the next step runs.
template <class Inputs>
struct TypedIntentStep {
    std::string name;
    // Answers false when the action is abandoned here, as IntentStep::run.
    std::function<bool(Inputs&)> run;
};

template <class Inputs>
IntentKind typedIntentKind(QString name, std::vector<TypedIntentStep<Inputs>> steps);

class Intents {
public:
    Intents() = delete;

    static inline const QString kJournal = QStringLiteral("kINTENTS");
    // The name the after-step hook is given once the intent is recorded, before its first step.
    static inline const std::string kRecorded = "recorded";

    // Declared once per kind by the area that owns the action (a kind declared again replaces the earlier).
    static void declare(IntentKind kind);
    static const IntentKind* kind(const QString& name);
    static std::vector<QString> kinds();

    // Records the intent and carries it through; answers it as its steps left it. A step that raises ends the
    // intent (it is no longer recorded: the caller reports the failure and the user may try again) and the error
    // goes on to the caller. The kind need not be declared: declaring is for the start's carrying.
    static Intent run(const IntentKind& kind, QVariantMap inputs);
    // A start that cannot carry an intent keeps it for the next one, this many times in all.
    static constexpr int kMaxCarries = 3;

    // Carries every recorded intent to its end. One whose kind nobody declared, or whose step raises (whatever it
    // raises), is logged and kept for the next start; after kMaxCarries such starts it is dropped. The caller
    // tells the user of what was kept or dropped.
    static IntentCarry carryUnfinished();
    static std::vector<Intent> unfinished();
    // Rewrites the intent's record, for a step that settles an input the later steps need.
    static void record(const Intent& intent);

    // Runs after the record and after each step, with its name (tests end the process there).
    static void setAfterStep(std::function<void(const Intent&, const std::string& step)> hook);
};

template <class Inputs>
IntentKind typedIntentKind(QString name, std::vector<TypedIntentStep<Inputs>> steps) {
    IntentKind kind{std::move(name), {}};
    for (auto& step : steps)
        kind.steps.push_back({step.name, [run = std::move(step.run)](Intent& intent) {
                                  Inputs inputs = Inputs::fromMap(intent.inputs);
                                  const bool goOn = run(inputs);
                                  QVariantMap settled = inputs.toMap();
                                  if (settled != intent.inputs) {
                                      intent.inputs = std::move(settled);
                                      Intents::record(intent);
                                  }
                                  return goOn;
                              }});
    return kind;
}
