#pragma once
// Typing in a list's search bar, one text after another of a word being typed: each iteration sets the next text
// and tells the list, as the bar does on every keystroke. `shown` reads how many rows the list then shows.
#include "kit/controls/SearchBar.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace benchsupport {

template <class List, class Shown>
void typeInSearchBar(benchmark::State& state, List& list, const QStringList& texts, Shown shown) {
    std::size_t found = 0;
    qsizetype k = 0;
    for (auto _ : state) {
        const QString& text = texts[k++ % texts.size()];
        list.searchBar()->setText(text);
        list.textDidChange(list.searchBar(), text);
        found = shown(list);
    }
    state.counters["rows"] = double(found);
}

}  // namespace benchsupport
