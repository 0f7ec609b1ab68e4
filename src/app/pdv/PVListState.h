#pragma once
// What the point-of-sale list is doing, held in one value: which list it shows, whether a typed name narrows it, a
// filter's result not yet told about, a download running and the replays counted while a server search runs. The
// screen's handlers move it only through these transitions; none keeps a flag of its own.
#include "app/pdv/PVServerSearch.h"

#include <QString>

class PVListState {
public:
    enum class Mode {
        Propia,              // the user's own points of sale, a filter and the typed name narrowing them
        Sincronizando,       // the own list while the first synchronization of the points of sale fills it
        Servidor,            // "Otros PdV": the server search's results
        BuscandoEnServidor,  // "Otros PdV" while a search of the server runs
    };

    explicit PVListState(bool synchronizing = false) : mode_(synchronizing ? Mode::Sincronizando : Mode::Propia) {}

    Mode mode() const { return mode_; }
    bool serverList() const { return mode_ == Mode::Servidor || mode_ == Mode::BuscandoEnServidor; }
    bool serverSearchRunning() const { return mode_ == Mode::BuscandoEnServidor; }
    bool synchronizing() const { return mode_ == Mode::Sincronizando; }
    // A name typed in the search bar narrows the list to one untitled section.
    bool nameSearch() const { return nameSearch_; }
    bool downloading() const { return downloading_; }
    int replaysCounted() const { return replays_; }
    // The list shows its one "Sincronizando ..." row.
    bool showsSyncRow(bool listEmpty) const { return synchronizing() && listEmpty && !nameSearch_; }

    // The search bar's text changed.
    void typed(const QString& text) { nameSearch_ = !text.isEmpty(); }
    // "Otros PdV" and "Mis PdV": each list starts whole, its search bar empty.
    void serverListOpened();
    void ownListOpened();
    // The filter form's reset: the own list drops the typed name with the filter; the server's keeps its mode.
    void filtersReset();
    // A synchronization of the points of sale starts: the own list waits for it, the server's keeps its rows.
    void synchronizationStarted();
    // A filter's result is asked for; the first showing of it reports once when the typed name hides all of it.
    void filterAsked() { filterToReport_ = true; }
    bool takeFilterReport(bool listEmpty);
    // The server search: started, then ended by its replay answer, its worker's end or its failure.
    void serverSearchStarted();
    void serverSearchEnded();
    // A replay answer while the list is in its server mode.
    PVServerSearch::ReplayAnswer replayed(bool serverSearchRow);
    // The on-demand download's worker.
    void downloadStarted() { downloading_ = true; }
    void downloadEnded() { downloading_ = false; }

private:
    Mode mode_;
    bool nameSearch_ = false;
    bool filterToReport_ = false;
    bool downloading_ = false;
    int replays_ = 0;
};
