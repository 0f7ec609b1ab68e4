#pragma once
// Typing in a list's search bar, one text after another of a word being typed: each iteration sets the next text
// and tells the list, as the bar does on every keystroke. `shown` reads how many rows the list then shows, once the
// search it started has landed (a list that searches off the main thread waits for it there).
#include "common/MeasuredWork.h"
#include "common/PeakMemory.h"
#include "kit/controls/SearchBar.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace benchsupport {

// A keystroke reaches the bar from the event loop, which deletes the widgets a redrawn list let go (deleteLater) as
// soon as the keystroke's handling ends. Called from outside any event loop, as a benchmark's step is, those widgets
// would pile up until the program ends: the step deletes them as the loop would.
inline void letGoOfDroppedWidgets() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

template <class List, class Shown>
void typeInSearchBar(benchmark::State& state, List& list, const QStringList& texts, Shown shown) {
    std::size_t found = 0;
    qsizetype k = 0;
    const double before = heapInUseMiB();
    for (auto _ : state) {
        const QString& text = texts[k++ % texts.size()];
        list.searchBar()->setText(text);
        list.textDidChange(list.searchBar(), text);
        found = shown(list);
        letGoOfDroppedWidgets();
    }
    state.counters["rows"] = double(found);
    // What each text typed leaves resident: a search's result is let go when the next one is shown.
    state.counters["growth_kib_per_text"] = (heapInUseMiB() - before) * 1024.0 / double(state.iterations());
    requireCounted(state, double(found), "rows found");
}

}  // namespace benchsupport
