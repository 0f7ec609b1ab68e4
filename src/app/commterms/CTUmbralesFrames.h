#pragma once
// Where the discount thresholds' sheet puts its parts: as wide as its table of thresholds on a tablet held sideways;
// held upright the sheet and its columns are narrower, since the sideways sheet (900 points) would run off the
// 768-point window and the user would never see the percentages.
#include <QRect>
#include <QSize>

#include <array>

struct CTUmbralesFrames {
    // The table's columns, left to right: manager, container type, brand group, format, then "%" and "€/L" under the
    // front's name.
    static constexpr int kColumns = 6;
    QSize sheet;
    QRect header, close, band, table, fronts;
    std::array<int, kColumns> widths{};

    // Where column `c` starts in the band and in a row.
    int columnX(int c) const {
        int x = 0;
        for (int i = 0; i < c && i < kColumns; ++i) x += widths[static_cast<std::size_t>(i)];
        return x;
    }
    int width(int c) const { return widths[static_cast<std::size_t>(c)]; }

    // For the window's orientation now.
    static CTUmbralesFrames current();
};
