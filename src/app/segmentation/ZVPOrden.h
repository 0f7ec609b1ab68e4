#pragma once
// The display order of the volume lines: by container, segment and brand grouping, case-insensitive in the
// device's collation; own lines billed through a distributor before the others.
#include "app/segmentation/ZComp.h"
#include "app/segmentation/ZProp.h"

#include <cstdint>
#include <vector>

class ZVPOrden {
public:
    static void ordenar(std::vector<ZProp>& rows);
    static void ordenar(std::vector<ZComp>& rows);
    // Group A (type 1) sorted, then group B sorted; the keys in display order.
    static std::vector<std::int64_t> ordenPropias(std::vector<ZProp> facturadas, std::vector<ZProp> otras);
};
