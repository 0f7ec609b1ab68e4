#pragma once
// One read of what the point-of-sale list shows, made off the main thread: the list (the own one, a filter's result or
// the server search's result), the rows of the name typed over it, and where the list is to show them. The list
// screen asks for each through its screen model, so the latest read asked for wins.
#include "app/pdv/PVListRows.h"
#include "app/pdvfilters/PVFilterValues.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PVListRead {
    enum class Place {
        First,    // the list's first read: drawn as it comes
        FromTop,  // another list: shown from its first row, the menu emptied
        Kept,     // the same list read again: its scroll kept, the row the menu shows kept in view
        OnShown,  // another list, shown at the row of the point of sale the menu shows, which stays shown there
    };
    // What is read: raises the runtime's error when the rows cannot be read.
    using Source = std::function<std::unique_ptr<PVListRows>()>;

    std::shared_ptr<PVListRows> rows = std::make_shared<PVLoadedRows>();
    std::shared_ptr<PVListRows> named;  // the rows of `typed` over `rows`; none when no name was typed
    QString typed;
    Place place = Place::First;
    std::optional<QString> shownKey;     // OnShown: the point of sale looked for
    std::optional<std::size_t> shownAt;  // its list position, when the list holds it

    // The read itself: `source`, then the typed name's rows and the shown point of sale's position over it. The pages
    // of the rows at `inView` (the places the list shows now) come read too: a list read again under the user never
    // draws the rows in view empty while their pages are read.
    static std::function<PVListRead()> of(Source source, Place place, QString typed, std::optional<QString> shownKey,
                                          std::vector<std::size_t> inView = {});
    // The rows of a name typed over the list shown, with the facts of the page they open on: made on the main thread,
    // it holds by value what it needs of `rows` and runs elsewhere.
    static std::function<std::shared_ptr<PVListRows>()> nameSearch(const PVListRows& rows, const QString& typed);

    // The user's own points of sale for the build's manager type.
    static Source ownList(std::string appGes);
    // A filter's result; a query that cannot run raises (it is not "no matches").
    static Source filtered(std::string appGes, PVFilterValues values);
    // The server search's result rows.
    static Source serverResults();
    // The server's list before any search: nothing.
    static Source nothing();
};
