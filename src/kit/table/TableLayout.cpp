/*
 * Turns the heights of a table's parts into positions and answers questions about them. One build
 * lays the parts end to end, and every query then works on the stored section tops and row
 * offsets, so a change of any height needs a new build. Lookups by height first find the section,
 * then the row inside it, each by binary search. All positions are content coordinates, counted
 * from the top of the table header and independent of scrolling.
 */
#include "kit/table/TableLayout.h"

#include <algorithm>

namespace kit {

// Replaces the former layout entirely; negative heights count as 0. With a table header of 20 and
// one section with header 24, rows 44 and 60 and footer 10, the section's top is 20, its offsets
// are 0, 44, 104, and the table footer starts at 158.
void TableLayout::build(int tableHeaderHeight, std::vector<SectionSpec> sections, int tableFooterHeight) {
    tableHeader_ = std::max(0, tableHeaderHeight);
    tableFooter_ = std::max(0, tableFooterHeight);
    sections_.clear();
    sections_.reserve(sections.size());
    int y = tableHeader_;
    for (SectionSpec& spec : sections) {
        Section s;
        s.top = y;
        s.header = std::max(0, spec.headerHeight);
        s.footer = std::max(0, spec.footerHeight);
        // One entry more than there are rows: the last is the height of all rows together, and a
        // section without rows still has a valid back().
        s.offsets.resize(spec.rowHeights.size() + 1);
        s.offsets[0] = 0;
        for (size_t i = 0; i < spec.rowHeights.size(); ++i) s.offsets[i + 1] = s.offsets[i] + std::max(0, spec.rowHeights[i]);
        y += s.header + s.offsets.back() + s.footer;
        sections_.push_back(std::move(s));
    }
    contentHeight_ = y + tableFooter_;
}

int TableLayout::rowCount(int section) const {
    if (section < 0 || section >= sectionCount()) return 0;
    return int(sections_[size_t(section)].offsets.size()) - 1;
}

bool TableLayout::contains(const IndexPath& ip) const {
    return ip.section >= 0 && ip.section < sectionCount() && ip.row >= 0 && ip.row < rowCount(ip.section);
}

// An unknown section, a negative one included, lies at the end of the content.
int TableLayout::sectionTop(int section) const {
    if (section < 0 || section >= sectionCount()) return contentHeight_;
    return sections_[size_t(section)].top;
}

int TableLayout::sectionBottom(int section) const {
    if (section < 0 || section >= sectionCount()) return contentHeight_;
    const Section& s = sections_[size_t(section)];
    return s.top + s.header + s.offsets.back() + s.footer;
}

int TableLayout::headerHeight(int section) const {
    return section >= 0 && section < sectionCount() ? sections_[size_t(section)].header : 0;
}

int TableLayout::footerTop(int section) const {
    if (section < 0 || section >= sectionCount()) return contentHeight_;
    const Section& s = sections_[size_t(section)];
    return s.top + s.header + s.offsets.back();
}

int TableLayout::footerHeight(int section) const {
    return section >= 0 && section < sectionCount() ? sections_[size_t(section)].footer : 0;
}

// An unknown row also yields 0, which can be a real position, so a caller that must tell them
// apart asks contains() first.
int TableLayout::rowTop(const IndexPath& ip) const {
    if (!contains(ip)) return 0;
    const Section& s = sections_[size_t(ip.section)];
    return s.top + s.header + s.offsets[size_t(ip.row)];
}

int TableLayout::rowHeight(const IndexPath& ip) const {
    if (!contains(ip)) return 0;
    const Section& s = sections_[size_t(ip.section)];
    return s.offsets[size_t(ip.row) + 1] - s.offsets[size_t(ip.row)];
}

// Gives -1 above the first section, and the last section for any y past the end. Of sections
// sharing a top, the last is found.
int TableLayout::sectionIndexAt(int y) const {
    // The last section whose top is at or above y.
    auto it = std::upper_bound(sections_.begin(), sections_.end(), y, [](int value, const Section& s) { return value < s.top; });
    return int(it - sections_.begin()) - 1;
}

std::optional<IndexPath> TableLayout::rowAt(int y) const {
    const int si = sectionIndexAt(y);
    if (si < 0) return std::nullopt;
    const Section& s = sections_[size_t(si)];
    const int local = y - s.top - s.header;
    // Negative means y is in the section's header; at or past the last offset it is in the footer
    // or beyond.
    if (local < 0 || local >= s.offsets.back()) return std::nullopt;
    // Taking the first offset above y steps over rows without height: with offsets 0, 44, 44, 88 a
    // local y of 44 gives row 2, not the empty row 1.
    auto it = std::upper_bound(s.offsets.begin(), s.offsets.end(), local);
    return IndexPath{si, int(it - s.offsets.begin()) - 1};
}

std::vector<IndexPath> TableLayout::rowsBetween(int top, int bottom) const {
    std::vector<IndexPath> out;
    // A band that begins in the table header finds section -1 and starts at 0.
    int si = std::max(0, sectionIndexAt(top));
    for (; si < sectionCount(); ++si) {
        const Section& s = sections_[size_t(si)];
        if (s.top >= bottom) break;
        const int rowsTop = s.top + s.header;
        const int rows = int(s.offsets.size()) - 1;
        int first = 0;
        if (top > rowsTop) {
            auto it = std::upper_bound(s.offsets.begin(), s.offsets.end(), top - rowsTop);
            // When the band begins below all rows of the section, this equals the row count and
            // the loop adds nothing.
            first = std::max(0, int(it - s.offsets.begin()) - 1);
        }
        for (int r = first; r < rows; ++r) {
            const int y = rowsTop + s.offsets[size_t(r)];
            if (y >= bottom) break;
            // A row that ends exactly where the band begins is not in it.
            if (y + (s.offsets[size_t(r) + 1] - s.offsets[size_t(r)]) <= top) continue;
            out.push_back(IndexPath{si, r});
        }
    }
    return out;
}

std::vector<int> TableLayout::sectionsBetween(int top, int bottom) const {
    std::vector<int> out;
    for (int si = std::max(0, sectionIndexAt(top)); si < sectionCount(); ++si) {
        if (sectionTop(si) >= bottom) break;
        if (sectionBottom(si) <= top) continue;
        out.push_back(si);
    }
    return out;
}

}  // namespace kit
