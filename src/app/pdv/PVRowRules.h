#pragma once
// What one row of the point-of-sale list shows besides its name: the sales-front line and the non-beer badges
// of its active customers (wine at x 290, coffee at 260, indirect at 230), a pending change of a kind before the
// stored segmentation of that kind. Pure: the view looks the rows up and draws what these rules answer.
#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class PVRowRules {
public:
    static inline const QString kDesBot = QStringLiteral("Des. Bot");

    // Kinds in the order pending changes are looked at: wine, coffee, indirect.
    enum Kind { Wine = 0, Coffee = 1, Indirect = 2 };
    static constexpr std::array<int, 3> kBadgeX{290, 260, 230};
    static QString kindCode(int kind);  // "V", "C", "I"

    struct Segment {
        std::optional<QString> kind;   // TIPO_FRENTE
        std::optional<QString> front;  // FRENTE
    };
    struct Customer {
        std::vector<Segment> segments;                       // in the finder's order
        std::array<std::optional<QString>, 3> pendingFront;  // the front of a pending change of each kind
        bool hasSegmentList = true;                          // the finder answered a list
    };
    struct Badge {
        int x = 0;
        QString text;
        QColor background;  // transparent for the fronts "RP" and "RC"
        bool pending = false;
    };

    // "Frente", the description when it already begins with "Frente", else "Frente <description>".
    static QString frontLine(const std::optional<QString>& description);
    static Badge badge(int x, const std::optional<QString>& kind, const std::optional<QString>& front, bool pending);
    // Each customer's badges in drawing order; flags restart with every customer.
    static std::vector<Badge> badges(const std::vector<Customer>& customers);
    // `soy:`: whether the user's role codes on a point of sale hold the role (0, 1 or 2).
    static bool soy(int role, const std::optional<std::vector<int>>& tipologiaUsuario);
};
