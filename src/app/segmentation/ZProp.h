#pragma once
// The sort row of an own line: its category texts and the line's surrogate key.
#include <QString>

#include <cstdint>

struct ZProp {
    std::int64_t key = 0;
    QString categoryId;
    QString container;
    QString segment;
    QString mark;
};
