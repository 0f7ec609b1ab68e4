#pragma once
// The segmentation row the panel reads and writes: one still to send first, else the stored one.
#include "SUP_MIRVOSEGMENTATION.h"

#include <memory>
#include <string>

namespace SegmentationRows {

inline std::shared_ptr<SUP_MIRVOSEGMENTATION> segmentacion(const std::string& pdvKey) {
    for (const auto& row : SUP_MIRVOSEGMENTATION::getPendingObjects())
        if (row && row->PDV_KEY() == pdvKey) return row;
    return SUP_MIRVOSEGMENTATION::findByPrimaryKey(pdvKey);
}

}  // namespace SegmentationRows
