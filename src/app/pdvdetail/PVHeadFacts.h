#pragma once
// What the menu and its header card read of a point of sale's head: its list head (SUP_MIRVOPDV_HEAD) or, for one
// known only from the server search, the first server-search row of its key (SUP_MIRVOPDV_HEAD_EXT).
#include <QString>

#include <optional>

struct PVHeadFacts {
    QString pdvKey;
    std::optional<QString> name;
    std::optional<QString> city;
    std::optional<QString> street;
    std::optional<QString> postalCode;
    std::optional<QString> horecaCod;
    std::optional<QString> frenteCod;
    std::optional<QString> clasificCod;
    std::optional<QString> flagWF;
    bool pending = false;  // a change queued on the device that the back end has not confirmed

    // The header card's look-up: the list head, else the first server-search row; nothing when neither exists.
    static std::optional<PVHeadFacts> forHeader(const QString& pdvKey);
    // The menu's: the first server-search row when `extended`, otherwise the list head.
    static std::optional<PVHeadFacts> forMenu(const QString& pdvKey, bool extended);
    static std::optional<PVHeadFacts> listHead(const QString& pdvKey);
    static std::optional<PVHeadFacts> serverSearchHead(const QString& pdvKey);

    bool workflowOpen() const { return flagWF == QStringLiteral("X"); }

    // How much of a point of sale a read found on the device: nothing, a head the card reads (its list head or its
    // server-search row), or its root as well. A read that finds less than an earlier one found it gone.
    enum Held : int { kNothingHeld = 0, kHeadHeld = 1, kRootHeld = 2 };
    static int held(bool root, bool head) { return root ? kRootHeld : head ? kHeadHeld : kNothingHeld; }
};
