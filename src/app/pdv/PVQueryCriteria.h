#pragma once
// The criteria of the list's dynamic query, as query objects: the front queries over the back-end client package
// (one per chosen non-beer front: the keys of the points of sale whose active customer has a segmentation row of
// that kind and front) and the test on the head rows. A point of sale must carry every chosen front, so the keys
// of several fronts are intersected. Every typed text and code is a bound value of a test, never SQL text.
#include "app/pdvfilters/PVFilterValues.h"
#include "mobile/query/Query.h"

#include <optional>
#include <vector>

class PVQueryCriteria {
public:
    struct Front {
        QString kind;  // "C", "V", "I"
        QString code;
    };

    // The chosen non-beer fronts in the order coffee, wine, indirect.
    static std::vector<Front> fronts(const PVFilterValues& values);
    // select c.PDV from CLIE_ACTIVOS c join CLIE_SEGMENTACION d on c.CODCLIE = d.CODCLIE where the front matches.
    static mobile::Query frontQuery(const Front& front);
    // The keys present in every list, in the order of the first.
    static std::vector<QString> intersect(const std::vector<std::vector<QString>>& keyLists);
    // The test on the head rows, or nothing for every row. `keys` is set when fronts were chosen.
    static std::optional<mobile::TestCriteria> headTest(const PVFilterValues& values,
                                                        const std::optional<std::vector<QString>>& keys);
    // The manager-name criteria of the "GA" manager type: the point of sale's manager first and last names
    // (nothing when its root is not on the device) contain "nomGC" and "appGC", ignoring case; each criterion
    // applies only when given and not empty.
    static bool managerMatches(const PVFilterValues& values, const std::optional<QString>& firstName,
                               const std::optional<QString>& lastName);
};
