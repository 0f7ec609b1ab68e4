/*
 * Looks each index path up in PVMenuEntries and answers from the entry found, keeping no state
 * between calls. A path without an entry gives an empty title, counts as enabled and opens no jump
 * menu.
 */
#include "app/pdvdetail/PVAgrupRules.h"

#include "app/pdvdetail/PVMenuEntries.h"

namespace {

constexpr int kTipologiaNoCliente = 2;

bool inMenu(int section) { return section >= 0 && section < PVAgrupRules::kSecciones; }

}  // namespace

int PVAgrupRules::numberOfRows(int section, const std::optional<kit::IndexPath>& selectedPath) {
    // Group values double as section numbers, so the range is checked before the section is cast
    // to a Group.
    if (!inMenu(section)) return 0;
    return PVMenuEntries::shownRows(static_cast<PVMenuEntries::Group>(section), expanded(selectedPath));
}

QString PVAgrupRules::title(const kit::IndexPath& ip) {
    const PVMenuEntries::Entry* row = PVMenuEntries::shownRow(ip);
    return row && row->caption ? QString::fromUtf8(row->caption) : QString();
}

bool PVAgrupRules::disabled(const kit::IndexPath& ip, const Context& c) {
    const PVMenuEntries::Entry* row = PVMenuEntries::shownRow(ip);
    if (!row) return false;
    using Needs = PVMenuEntries::Needs;
    switch (row->needs) {
        case Needs::Nothing:
            return false;
        case Needs::MenuClient:
            // Typology 2 greys the row; any other value, the default 0 included, leaves it
            // enabled.
            return c.menuTipologia == kTipologiaNoCliente;
        case Needs::Client:
            return c.contextTipologia == kTipologiaNoCliente;
        case Needs::ClientCode:
            // A client code never set leaves the row enabled; the empty code is the point of sale without a client.
            return c.codCLIENTE && c.codCLIENTE->isEmpty();
    }
    return false;
}

bool PVAgrupRules::opensJumpMenu(const kit::IndexPath& ip) {
    const PVMenuEntries::Entry* row = PVMenuEntries::shownRow(ip);
    return row && row->place == PVMenuEntries::Place::JumpRow;
}
