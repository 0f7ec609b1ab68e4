#pragma once
// The rules of the notice screens: what opening a notice does, its header rows and its decision text.
#include <QString>

#include <optional>

class NoticeRules {
public:
    enum class Opening {
        AwaitDecision,  // unread "ZA3": the decision buttons show, nothing changes yet
        MarkRead,       // any other unread notice is marked read
        Unchanged,      // already read or decided
    };
    static Opening opening(const std::optional<QString>& category, const std::optional<QString>& status);
    // Five rows when the decision is the empty text, else six (a missing decision counts as not empty).
    static int headerRowCount(const std::optional<QString>& decision);
    static QString decisionText(const std::optional<QString>& decision);
    // The decision of a pressed button.
    static QString decisionOfButton(int tag) { return tag == kAcceptTag ? QStringLiteral("A") : QStringLiteral("R"); }
    static bool unread(const std::optional<QString>& status) { return status == QStringLiteral("E0001"); }

    static constexpr int kAcceptTag = 90001;
    static constexpr int kRejectTag = 90002;
};
