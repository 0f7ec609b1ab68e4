#pragma once
// The planner's week as plain data: the entries drawn on the grid (built from the open and closed activities
// of the week with the look-ups read once), their overlap layout, the accompaniment marks and the blocks'
// frames, colours and looks. Built off the main thread; the views are made from it on the main thread.
#include "app/agenda/OverlapLayout.h"
#include "app/agenda/PlannerColors.h"
#include "app/agenda/PlannerGeometry.h"

#include <QRectF>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the planner reads of the partners and value lists, one query per list.
struct PlannerLookups {
    struct PointOfSale {  // the point-of-sale head and the point of sale of a key
        std::optional<std::string> name;
        std::optional<std::string> front;  // FRENTE_COD
        std::optional<std::string> city;
        std::optional<std::string> postalCode;
        std::optional<std::string> firstResellerName;  // of the first distributor link
        std::optional<std::string> gcFname;
        std::optional<std::string> gcLname;
        bool hasHead = false;  // its head row is on the device
        std::string street;    // the head's
        std::string horecaText;
    };
    struct Distributor {
        std::optional<std::string> name;
        std::optional<std::string> city;
        std::optional<std::string> postalCode;
    };
    std::map<std::string, PointOfSale> pointsOfSale;
    std::map<std::string, Distributor> distributors;
    std::map<std::string, std::string> typeNames;  // activity types known to the value list, with their text
    // The responsibles of every open activity (ISMAIN, RESP_USERID by ACTVT_ID), for who may change what.
    std::map<std::string, std::vector<std::pair<std::optional<std::string>, std::string>>> responsibles;
    PlannerGeometry::DefaultDurations durations;
};

struct WeekEntry {
    enum class Kind { Open, Finished, Closed };
    PlannerActivity activity;
    Kind kind = Kind::Open;
    int tag = 0;
    std::optional<QString> bpName;        // absent on finished open activities
    std::optional<QString> resellerName;  // open activities not made by hand, with a distributor
    bool hasType = false;                 // the type has a row in the value list
};

// One block on the grid, in the grid's coordinates.
struct BlockPlace {
    int tag = 0;
    std::string actvtId;  // open blocks only
    QRectF frame;
    QString title;
    BlockColor color;
    int type = 0;          // 0 open, 1 closed
    bool movable = false;  // takes a pan
    bool locked = false;   // shows the lock
    // A "+N" marker in the last column a day shows: the tags of the visits it stands for, in the order of their
    // starts. Empty for an activity's block.
    std::vector<int> more;
};

class PlannerWeek {
public:
    static constexpr int kFirstDropTag = 21400;
    // The markers' tags, apart from the entries'.
    static constexpr int kFirstMoreTag = 90000;
    // A day shows at most this many columns of visits at once, a third of its width each: more overlapping visits
    // than that are gathered behind a "+N" marker in the last one, past which names could not be read.
    static constexpr int kMostColumns = 3;

    // The display name: the point of sale's or distributor's name by role, else COMPANY_NAME, else ACTVT_DESC.
    static QString displayName(const PlannerActivity& a, const PlannerLookups& lookups);
    // The week list, tagged from 0 in the order built, then sorted by decreasing duration and laid out.
    static PlannerWeek build(const std::vector<PlannerActivity>& open, const std::vector<PlannerActivity>& closed,
                             const PlannerLookups& lookups);
    // The block of an entry, or nothing (not drawn, a Saturday, a cancelled open activity).
    std::optional<BlockPlace> blockFor(const WeekEntry& entry, const PlannerLookups& lookups) const;
    // The blocks to draw: those of `blockFor`, a group wider than kMostColumns narrowed to its first columns and
    // the rest behind markers.
    std::vector<BlockPlace> blocks(const PlannerLookups& lookups) const;

    const WeekEntry* entryForId(const std::string& id) const;
    const WeekEntry* entryForTag(int tag) const;
    WeekEntry* entryForTag(int tag);
    // The activities of the entries, in entry order (the overlap layout's input).
    std::vector<PlannerActivity> activities() const;
    // The same week read again: each activity `before` showed keeps its tag (what the open popover and the
    // user's block go by), and the others are tagged after the last tag `before` gave.
    void keepTagsOf(const PlannerWeek& before);

    std::vector<WeekEntry> entries;
    std::vector<LayoutRecord> records;
    std::array<QString, 5> diasAcompa;
    int tagCount = 0;
};
