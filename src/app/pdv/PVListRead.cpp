/*
 * Packs the reads of the list as closures that hold their inputs by value, so that building one
 * reads no rows and running it needs nothing of the screen. A source yields the rows; the read
 * built over it adds the typed name's rows, the position of the shown point of sale and the facts
 * of the pages about to be drawn. What a source raises passes through to whoever runs the read.
 */
#include "app/pdv/PVListRead.h"

#include "app/pdv/PVListQuery.h"
#include "app/pdv/PVServerSearch.h"

#include <stdexcept>
#include <utility>
#include <vector>

std::function<PVListRead()> PVListRead::of(Source source, Place place, QString typed, std::optional<QString> shownKey,
                                           std::vector<std::size_t> inView) {
    return [source = std::move(source), place, typed = std::move(typed), shownKey = std::move(shownKey),
            inView = std::move(inView)] {
        PVListRead read;
        read.rows = source();
        read.place = place;
        read.typed = typed;
        if (!typed.isEmpty()) read.named = read.rows->named(typed);
        read.shownKey = shownKey;
        if (shownKey && !shownKey->isEmpty()) read.shownAt = read.rows->indexOf(shownKey->toStdString());
        // The page the list opens on comes with its rows' facts, so drawing it reads nothing.
        const PVListRows& opened = read.named ? *read.named : *read.rows;
        // `shownAt` counts in the whole list, not among the named rows, so with a name typed the
        // first page is taken. On an empty list the call just returns null.
        opened.facts(read.shownAt && !read.named ? *read.shownAt : 0);
        // Places past the end are skipped, as the list may have come back shorter.
        for (const std::size_t at : inView)
            if (at < opened.size()) opened.facts(at);
        return read;
    };
}

std::function<std::shared_ptr<PVListRows>()> PVListRead::nameSearch(const PVListRows& rows, const QString& typed) {
    // `namedReader` is called here, while `rows` is at hand; the closure keeps its result and not
    // the list.
    return [read = rows.namedReader(typed)] {
        std::shared_ptr<PVListRows> found = read();
        found->facts(0);
        return found;
    };
}

PVListRead::Source PVListRead::ownList(std::string appGes) {
    return [appGes = std::move(appGes)]() -> std::unique_ptr<PVListRows> {
        return PVHeadPages::counted(PVListQuery::listTest(appGes));
    };
}

PVListRead::Source PVListRead::filtered(std::string appGes, PVFilterValues values) {
    return [appGes = std::move(appGes), values = std::move(values)]() -> std::unique_ptr<PVListRows> {
        if (appGes == "GA") {
            // The manager names are on each row's root: the narrowed result is read whole.
            if (const auto found = PVListQuery::dinamicQuery(values)) {
                std::vector<PVListRow> narrowed;
                for (const auto& head : PVListQuery::narrowByManager(*found, values)) narrowed.emplace_back(head);
                return std::make_unique<PVLoadedRows>(std::move(narrowed));
            }
        } else if (const auto test = PVListQuery::filterTest(values)) {
            return PVHeadPages::keyed(*test);
        }
        // Reached when a front query failed; a filter that matches nothing has already returned an
        // empty list.
        throw std::runtime_error("the filter's query could not run");
    };
}

PVListRead::Source PVListRead::serverResults() {
    return []() -> std::unique_ptr<PVListRows> { return std::make_unique<PVLoadedRows>(PVServerSearch::results()); };
}

PVListRead::Source PVListRead::nothing() {
    return []() -> std::unique_ptr<PVListRows> { return std::make_unique<PVLoadedRows>(); };
}
