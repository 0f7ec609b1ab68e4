#pragma once
// Where everything of a table lies along its height: the table header, then per section its header, rows and
// footer, then the table footer. Offsets are prefix sums, so finding the rows in a band is a binary search
// (a list of 10,000 rows costs nothing to scroll).
#include "kit/table/IndexPath.h"

#include <optional>
#include <vector>

namespace kit {

class TableLayout {
public:
    struct SectionSpec {
        int headerHeight = 0;
        int footerHeight = 0;
        std::vector<int> rowHeights;
    };

    void build(int tableHeaderHeight, std::vector<SectionSpec> sections, int tableFooterHeight);

    int sectionCount() const { return int(sections_.size()); }
    int rowCount(int section) const;
    bool contains(const IndexPath& ip) const;
    int contentHeight() const { return contentHeight_; }
    int tableHeaderHeight() const { return tableHeader_; }
    int tableFooterTop() const { return contentHeight_ - tableFooter_; }

    int sectionTop(int section) const;
    int sectionBottom(int section) const;
    int headerHeight(int section) const;
    int footerTop(int section) const;
    int footerHeight(int section) const;
    int rowTop(const IndexPath& ip) const;
    int rowHeight(const IndexPath& ip) const;

    // The row at a height, if any (headers, footers and gaps have none).
    std::optional<IndexPath> rowAt(int y) const;
    // Rows and sections that intersect the band [top, bottom).
    std::vector<IndexPath> rowsBetween(int top, int bottom) const;
    std::vector<int> sectionsBetween(int top, int bottom) const;

private:
    struct Section {
        int top = 0;
        int header = 0;
        int footer = 0;
        std::vector<int> offsets;  // row i spans offsets[i]..offsets[i+1] below the header
    };
    int sectionIndexAt(int y) const;

    std::vector<Section> sections_;
    int tableHeader_ = 0;
    int tableFooter_ = 0;
    int contentHeight_ = 0;
};

}  // namespace kit
