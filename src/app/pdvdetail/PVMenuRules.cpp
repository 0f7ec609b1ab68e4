/*
 * Works out row heights and the beer-front permission from the arguments and this build's
 * constants, and turns menu positions into screens and back through lookups in PVMenuEntries. The
 * JOQ and QELT handler calls both end in handlerForMenuRow; the QELT one first translates its
 * section into a row of the grouped menu. Nothing is stored between calls, and a position or
 * handler without an entry comes back as Handler::None or an empty optional.
 */
#include "app/pdvdetail/PVMenuRules.h"

#include "app/config/Edition.h"

// The cast accepts any int, so a section outside Row matches no case and ends at the final 0.
int PVMenuRules::rowHeight(int section, const Layout& l) {
    const bool both = l.frontChange && l.leader;
    switch (static_cast<Row>(section)) {
        case Row::Spacer:
            if (l.isRoot) return 60;
            return l.portrait ? 120 : 20;
        case Row::Card:
            // The summary's card keeps the team leader's height for everyone: its menu below then lies at one place,
            // and the same tap opens the same screen whoever looks.
            if (!l.isRoot) return 454 + (l.existePDV ? 0 : 50);
            // The root card grows by 50 for each reason that holds: with no existePDV, a leader
            // who may change the front gets 398 + 50 + 50 + 50 = 548.
            return 398 + (l.existePDV ? 0 : 50) + (both ? 50 : 0) + (l.leader ? 50 : 0);
        case Row::Menu:
            // The menu gives up height as the card above it grows: with existePDV set, 498 + 150
            // for both and 448 + 200 for a leader alone each come to 648.
            if (l.isRoot) return both ? 150 : (l.leader ? 200 : 240);
            // Beside the taller card the menu keeps the room it had below the pane's edge.
            return both ? 215 : (l.leader ? 290 : 290 - 56);
    }
    return 0;
}

bool PVMenuRules::puedeModificarFrente(const QString& appType, const QString& appGes, const QString& frente) {
    // Type GC passes in either edition whatever the front is; GA passes only under QELT and only
    // for front "FA".
    if (appGes == QLatin1String("GC") && (appType == QLatin1String("JOQ") || appType == QLatin1String("QELT"))) return true;
    return appType == QLatin1String("QELT") && appGes == QLatin1String("GA") && frente == QLatin1String("FA");
}

bool PVMenuRules::puedeModificarFrente(const QString& frente) {
    return puedeModificarFrente(QString::fromUtf8(kAppType.data(), static_cast<int>(kAppType.size())),
                                QString::fromUtf8(kAppGes.data(), static_cast<int>(kAppGes.size())), frente);
}

PVMenuRules::Handler PVMenuRules::handlerForJOQ(int section, int row) { return handlerForMenuRow({section, row}, false, true); }

PVMenuRules::Handler PVMenuRules::handlerForQELT(int section, bool production) {
    // The section alone decides here, so row 0 stands for the whole section.
    const auto row = menuRowForQELT({section, 0});
    return row ? handlerForMenuRow(*row, true, production) : Handler::None;
}

std::optional<kit::IndexPath> PVMenuRules::qeltPathForMenuRow(const kit::IndexPath& menuRow) {
    return PVMenuEntries::qeltPathOf(menuRow);
}

std::optional<kit::IndexPath> PVMenuRules::menuRowForQELT(const kit::IndexPath& qeltPath) {
    const PVMenuEntries::Entry* entry = PVMenuEntries::ofQelt(qeltPath);
    if (!entry) return std::nullopt;
    return entry->indexPath();
}

PVMenuRules::Handler PVMenuRules::handlerForMenuRow(const kit::IndexPath& menuRow, bool qelt, bool production) {
    const PVMenuEntries::Entry* entry = PVMenuEntries::at(menuRow, qelt, production);
    return entry ? entry->handler : Handler::None;
}

std::optional<kit::IndexPath> PVMenuRules::entryFor(Handler handler, bool qelt, bool production) {
    const PVMenuEntries::Entry* entry = PVMenuEntries::of(handler, qelt, production);
    if (!entry) return std::nullopt;
    return entry->indexPath();
}
