#pragma once
// The sort row of a competitor line: the container of its format category, the segment and brand grouping of
// its material category, and the line's surrogate key.
#include <QString>

#include <cstdint>

struct ZComp {
    std::int64_t key = 0;
    QString container;
    QString segment;
    QString mark;
};
