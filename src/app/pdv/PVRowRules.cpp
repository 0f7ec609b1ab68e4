/*
 * Decides the texts and badges of a list row from values handed in, without reading any data.
 * badges() walks the customers and lets a pending front claim its kind before the stored segments
 * are tried, then badge() works out the text and colour of each one. The index of a kind also
 * selects its code, its x position and its pending slot, so these must keep the same order.
 */
#include "app/pdv/PVRowRules.h"

#include "app/common/Utils.h"

#include <algorithm>

QString PVRowRules::kindCode(int kind) {
    // An index outside the three kinds gives a null string.
    switch (kind) {
        case Wine:
            return QStringLiteral("V");
        case Coffee:
            return QStringLiteral("C");
        case Indirect:
            return QStringLiteral("I");
        default:
            return {};
    }
}

// The prefix test is case-sensitive: "Frente Sur" stays as it is, while "Norte" becomes "Frente
// Norte".
QString PVRowRules::frontLine(const std::optional<QString>& description) {
    static const QString kFrente = QStringLiteral("Frente");
    if (!description) return kFrente;
    if (description->startsWith(kFrente)) return *description;
    return kFrente + QLatin1Char(' ') + *description;
}

PVRowRules::Badge PVRowRules::badge(int x, const std::optional<QString>& kind, const std::optional<QString>& front,
                                    bool pending) {
    Badge b;
    b.x = x;
    b.pending = pending;
    b.text = Utils::obtenerCodigoFrente(front, kind);
    const bool clear = front && (*front == QLatin1String("RP") || *front == QLatin1String("RC"));
    b.background = clear ? QColor(Qt::transparent) : Utils::obtenerColorFrente(front);
    return b;
}

std::vector<PVRowRules::Badge> PVRowRules::badges(const std::vector<Customer>& customers) {
    std::vector<Badge> out;
    for (const Customer& c : customers) {
        // Skips the pending fronts as well, not just the stored segments.
        if (!c.hasSegmentList) continue;
        std::array<bool, 3> shown{false, false, false};
        for (int k = 0; k < 3; ++k) {
            const auto& pending = c.pendingFront[static_cast<std::size_t>(k)];
            if (!pending) continue;
            out.push_back(badge(kBadgeX[static_cast<std::size_t>(k)], kindCode(k), pending, true));
            shown[static_cast<std::size_t>(k)] = true;
        }
        // With wine pending as "A" and stored segments V/"B", C/"D", C/"E", the badges are "A" at
        // 290 and "D" at 260: wine is already shown, and the first coffee segment wins. A segment
        // without a front is passed over and does not claim its kind.
        for (const Segment& s : c.segments) {
            if (!s.front || !s.kind) continue;
            for (int k = 0; k < 3; ++k) {
                if (*s.kind != kindCode(k)) continue;
                if (!shown[static_cast<std::size_t>(k)]) {
                    out.push_back(badge(kBadgeX[static_cast<std::size_t>(k)], s.kind, s.front, false));
                    shown[static_cast<std::size_t>(k)] = true;
                }
                break;
            }
        }
    }
    return out;
}

// A role outside 0 to 2 is refused even when the list contains that number.
bool PVRowRules::soy(int role, const std::optional<std::vector<int>>& tipologiaUsuario) {
    if (role < 0 || role > 2 || !tipologiaUsuario) return false;
    return std::find(tipologiaUsuario->begin(), tipologiaUsuario->end(), role) != tipologiaUsuario->end();
}
