/*
 * Each transition checks the mode it applies to, so a call that arrives in another mode leaves the
 * mode as it is.
 */
#include "app/pdv/PVListState.h"

void PVListState::serverListOpened() {
    mode_ = Mode::Servidor;
    nameSearch_ = false;
    filterToReport_ = false;
}

void PVListState::ownListOpened() {
    mode_ = Mode::Propia;
    nameSearch_ = false;
    filterToReport_ = false;
}

void PVListState::filtersReset() {
    if (!serverList()) nameSearch_ = false;
    filterToReport_ = false;
}

void PVListState::synchronizationStarted() {
    if (!serverList()) mode_ = Mode::Sincronizando;
}

bool PVListState::takeFilterReport(bool listEmpty) {
    if (!filterToReport_ || listEmpty) return false;
    filterToReport_ = false;
    return true;
}

// The replay count restarts with the search, because replayed judges each answer against it.
void PVListState::serverSearchStarted() {
    if (!serverList()) return;
    mode_ = Mode::BuscandoEnServidor;
    replays_ = 0;
}

void PVListState::serverSearchEnded() {
    if (mode_ == Mode::BuscandoEnServidor) mode_ = Mode::Servidor;
}

// The answer is worked out from the count before this replay is added. ShowResults leaves the
// searching mode, so further replays are ignored until another search starts.
PVServerSearch::ReplayAnswer PVListState::replayed(bool serverSearchRow) {
    if (mode_ != Mode::BuscandoEnServidor) return PVServerSearch::ReplayAnswer::Ignore;
    const auto answer = PVServerSearch::replayAnswer(replays_, serverSearchRow);
    if (answer == PVServerSearch::ReplayAnswer::Count) ++replays_;
    if (answer == PVServerSearch::ReplayAnswer::ShowResults) mode_ = Mode::Servidor;
    return answer;
}
