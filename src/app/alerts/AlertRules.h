#pragma once
// The rules of the alert screens, kept apart from the views: priority sections, card colours, titles, the
// permission to work an alert, which buttons it gets, its header rows, the commitment-date picker, the
// comment rewrite and the deletion of marked results.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

class AlertRules {
public:
    struct Priority {
        QString code;       // section code: "C", "A", "M", "B"
        QString priority;   // PRIORITY value: "1", "3", "5", "9"
        QString title;      // section header
        QString text;       // the same without accent, for the list rows
        QString shortText;  // header row value
        QColor colour;
    };
    // Critical, high, medium, low; the index is the strip's priority number.
    static const std::array<Priority, 4>& priorities();
    // The index of a PRIORITY value, none for any other value.
    static std::optional<int> priorityIndex(const std::optional<QString>& priority);
    static std::optional<QColor> priorityColour(const std::optional<QString>& priority);

    // The section codes shown for the sizes of the four priority arrays, in display order.
    static QStringList sectionCodes(const std::array<int, 4>& sizes);
    // The priority number of the section at `section`, none when there is no such section.
    static std::optional<int> priorityOfSection(const QStringList& codes, int section);
    static QString sectionTitle(const QStringList& codes, int section);
    // The alert a card tap opens: the card index in the priority's array, none when out of range.
    static std::optional<int> cardToOpen(const std::array<int, 4>& sizes, int priorityNumber, int row);

    // Type "ZT22" with category "Z81" or "Z82".
    static bool hasExpiry(const std::optional<QString>& type, const std::optional<QString>& category);
    // A card's bar: clear for an expiry alert with results, else the priority colour; none leaves it as it is.
    static std::optional<QColor> cardBarColour(bool expiry, int results, const std::optional<QString>& priority);
    // The point-of-sale list's marker and the expanded list's: none once an expiry alert has an action plan.
    static bool showsPriorityMarker(bool expiry, int results) { return !(expiry && results > 0); }

    // The alert detail's title.
    static QString detailTitle(bool pointOfSale, const std::optional<QString>& retries,
                               const std::optional<QString>& partnerName);
    static int retriesCount(const std::optional<QString>& retries);

    // Only "02" lets a manager work the alert.
    static bool tratarPermiso(const std::optional<QString>& value);
    static bool permission(std::string_view appGes, const std::optional<QString>& gcAuth, const std::optional<QString>& gaAuth);

    struct Buttons {
        bool any = false;    // no buttons at all without permission
        QString closeTitle;  // "Finalizar" or "Grabar"
        QString addTitle;
        int addX = 500;
        int addWidth = 150;  // the expiry alert's longer title takes more, its right edge kept
        bool addVisible = false;
        bool deleteVisible = false;
    };
    static Buttons buttons(bool permiso, bool expiry, bool hasResults);
    static QString addTitle(bool expiry);

    // Header rows, in order; an alert with an expiry also shows its last amortisation.
    enum class HeaderRow { Prioridad, Titulo, FechaCreacion, Fecha, Gestor, Estado, UltimaAmortizacion };
    static constexpr std::array kHeaderRows{HeaderRow::Prioridad, HeaderRow::Titulo, HeaderRow::FechaCreacion,
                                            HeaderRow::Fecha,     HeaderRow::Gestor, HeaderRow::Estado};
    static constexpr std::array kExpiryHeaderRows{
        HeaderRow::Prioridad, HeaderRow::Titulo, HeaderRow::FechaCreacion,     HeaderRow::Fecha,
        HeaderRow::Gestor,    HeaderRow::Estado, HeaderRow::UltimaAmortizacion};
    static std::optional<HeaderRow> headerRow(bool expiry, int row);
    static int headerRowCount(bool expiry) { return static_cast<int>(expiry ? kExpiryHeaderRows.size() : kHeaderRows.size()); }
    static QString dateRowLabel(bool expiry, const std::optional<QString>& category);
    static QString priorityValue(const std::optional<QString>& priority);
    // The date of an agreement's last amortisation: the latest month among its profitability lines, whatever
    // their order; nothing without lines.
    static std::optional<QDate> ultimaAmortizacion(const std::vector<QDate>& months);

    struct PickerBounds {
        QDateTime first;
        std::optional<QDateTime> minimum;
        std::optional<QDateTime> maximum;
    };
    static PickerBounds pickerBounds(const std::optional<QDate>& created, const std::optional<QDate>& stored,
                                     const std::optional<QString>& category, const QDateTime& now);
    // A chosen commitment date is kept at noon of its day.
    static QDate storedCommitment(const QDateTime& chosen) { return chosen.date(); }
    static QDateTime commitmentAtNoon(const QDateTime& chosen);

    struct CommentPlan {
        std::optional<int> target;  // the line that takes the whole text; none creates a new line
        QList<int> deleted;         // the other lines, queued for deletion
    };
    // Lines by their IND as loaded: the "00" line takes the text, else the lowest IND.
    static CommentPlan commentPlan(const std::vector<std::optional<QString>>& inds);
};
