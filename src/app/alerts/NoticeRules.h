#pragma once
// The rules of the notice screens: what opening a notice does, its header rows and its decision text.
#include <QString>

#include <array>
#include <optional>

class NoticeRules {
public:
    enum class Opening {
        AwaitDecision,  // unread "ZA3": the decision buttons show, nothing changes yet
        MarkRead,       // any other unread notice is marked read
        Unchanged,      // already read or decided
    };
    static Opening opening(const std::optional<QString>& category, const std::optional<QString>& status);
    // The header's rows in order: the decision last, and left out when it is the empty text (a missing decision
    // counts as not empty).
    enum class HeaderRow { Titulo, Fecha, Hora, CreadoPor, Estado, Decision };
    static constexpr std::array kHeaderRows{HeaderRow::Titulo,    HeaderRow::Fecha,  HeaderRow::Hora,
                                            HeaderRow::CreadoPor, HeaderRow::Estado, HeaderRow::Decision};
    static int headerRowCount(const std::optional<QString>& decision);
    static std::optional<HeaderRow> headerRow(const std::optional<QString>& decision, int row);
    static QString decisionText(const std::optional<QString>& decision);
    // The decision of a pressed button.
    static QString decisionOfButton(int tag) { return tag == kAcceptTag ? QStringLiteral("A") : QStringLiteral("R"); }
    static bool unread(const std::optional<QString>& status) { return status == QStringLiteral("E0001"); }

    static constexpr int kAcceptTag = 90001;
    static constexpr int kRejectTag = 90002;
};
