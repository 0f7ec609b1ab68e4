#pragma once
// Where each control the walk taps leads: a road is a control of a screen (a button of the menu column, a row of a
// menu or of a jump menu, a dashboard's jump or tab, a header card's button, a list's row), the text it shows and
// the screen it must open there, with what that screen must show. The walk reads the controls from the screens'
// own declarations (the menus, the jump menus, the tabs, the buttons on screen); a control without a road fails,
// and so does a road of the walk that no control took, one that opened another screen, or a listed screen that
// showed no rows.
#include "ScreenReach.h"

#include <QString>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace walk {

// The kind of a road whose control acts on the data where it stands and opens nothing: the walk does not tap it.
inline constexpr const char* kActsInPlace = "";
// The kind of a road whose control shows its part inside the same screen: the walk taps it and looks. "=<class>":
// the part is a screen of that class, which the walk checks is on screen (see shownInPlace).
inline constexpr const char* kShowsInPlace = "=";
// The kind of a road that a step of its own takes, checking what it opens.
inline constexpr const char* kTakenApart = "-";
// The kind of a road that is a text field of its screen: the walk types into it where it stands and checks that it
// holds what was typed, and no more than the column it writes keeps.
inline constexpr const char* kEditsInPlace = "~";
// The kind of a road whose control turns its screen's list to marking rows where it stands (a deletion mode): the
// walk taps it, holds the screen to the rules of a synchronization under the user's work with a row marked, and
// leaves the mode by the control the road's `leave` names.
inline constexpr const char* kMarksInPlace = "+";
// The kind of a road the walk leaves untaken for the reason its comment gives.
inline constexpr const char* kLeftOut = "!";

// Whether the screen must show rows of the demo data: never is a form, a calendar or data the user creates. The
// walk's point of sale has every kind of data, so a screen of its data always shows rows.
enum class Rows { No, Yes };

struct Road {
    const char* edition;  // "JOQ", "QELT" or "*"
    const char* manager;  // "GC", "GA", "FA" or "*"
    const char* sync;     // "PROD", "other" or "*"
    const char* path;
    const char* label;  // what the control shows ("group > option" for a jump menu's option); none: no text
    const char* kind;   // the class of the screen it opens (or one it derives from); none: the build has no such control
    Rows rows;
    const char* page = nullptr;     // a page of the back end's web site: the heading the stand-in serves for it
    const char* field = nullptr;    // and "name=value", a field of the form the page received
    const char* heading = nullptr;  // a page a screen shows in place: the title it shows then
    const char* leave = nullptr;    // a road that marks in place: the control that leaves the mode
};

// Paths: "menu:<caption>" a button of the menu column; "pdv:<caption>" a row of a point of sale's grouped menu by
// its entry's caption, "><option>" an option of the jump menu it shows by the option's name; "card:<title>" a button of the point
// of sale's header card;
// "<path>/jump:<tab>" a jump button of the dashboard that path opened by the tab its tag stands for, "><option>" again
// for an option of the jump menu that button shows; "dist:<caption>" a row of a distributor's menu by its entry's
// caption, "/tab:<tab>" a tab of its dashboards; "pdv:Segmentación/<row>" a row of the segmentation by its field or
// seasonality row (RoadNames.h). The rows of a distributor's menu and of the segmentation stand in their tables in
// the order the screens show them. The first row that fits the build wins: the rows of one path stand in one table.
// One area's roads, declared in its walk file (roads/<area>.cpp) as a table and a `RoadTable` that registers it.
class RoadTable {
public:
    RoadTable(const char* area, std::span<const Road> rows) { tables().emplace(area, rows); }

    // The roads of every area, the areas by name and each one's rows in its table's order.
    static std::span<const Road> all() {
        static const std::vector<Road> roads = [] {
            std::vector<Road> out;
            for (const auto& [area, rows] : tables()) out.insert(out.end(), rows.begin(), rows.end());
            return out;
        }();
        return roads;
    }

    // The tables as the areas registered them: one an area.
    static const std::multimap<std::string, std::span<const Road>>& areas() { return tables(); }

private:
    static std::multimap<std::string, std::span<const Road>>& tables() {
        static std::multimap<std::string, std::span<const Road>> byArea;
        return byArea;
    }
};

inline std::span<const Road> roads() { return RoadTable::all(); }

// The part of a path a road is keyed by: a dashboard's jump, tab or card button by its own part, wherever it was
// reached from.
inline QString roadKey(const QString& path) {
    for (const char* part : {"/jump:", "/tab:", "/card:"})
        if (const auto at = path.indexOf(QLatin1String(part)); at >= 0) return path.mid(at);
    return path;
}

// A road of kind "=<class>" shows that class inside the screen it stands on (a segment's table, an editor that slides
// in): the class is on screen after the tap.
inline const char* shownInPlace(const Road& r) { return r.kind && r.kind[0] == '=' && r.kind[1] ? r.kind + 1 : nullptr; }

// The walk that takes a road.
inline Walk walkOfRoad(std::string_view path) {
    if (path.find("/button:") != std::string_view::npos || path.find("/bar:") != std::string_view::npos ||
        path.find("/segment:") != std::string_view::npos || path.find("/row:") != std::string_view::npos ||
        path.find("/field:") != std::string_view::npos)
        return Walk::None;  // wherever its screen is met
    if (path.starts_with("menu:")) return Walk::Menu;
    if (path.starts_with("home:") || path.starts_with("status:")) return Walk::Home;
    if (path.starts_with("dist:") || path.starts_with("/tab:")) return Walk::Distributor;
    return Walk::PointOfSale;
}

// A screen's buttons that the data names have one road for all: "<class>/button:*".
inline bool anyButton(const Road& r) { return std::string_view(r.path).ends_with("/button:*"); }

// The road of a path in a build, none when the table has none.
inline const Road* roadOf(const QString& path, std::string_view edition, std::string_view manager, std::string_view syncType) {
    const std::string key = roadKey(path).toStdString();
    if (const Road* r = firstFit(roads(), &Road::path, key, edition, manager, syncType)) return r;
    if (const auto at = key.find("/button:"); at != std::string::npos)
        return firstFit(roads(), &Road::path, key.substr(0, at) + "/button:*", edition, manager, syncType);
    return nullptr;
}

}  // namespace walk
