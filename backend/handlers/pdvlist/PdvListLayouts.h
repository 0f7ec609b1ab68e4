#pragma once
// Layouts of the point-of-sale list's entities whose only key is their surrogate key (the server-search
// rows and the two load controls). The generic rule leaves such entities out; here the surrogate key is
// the back end's key too: devices draw it from the key ranges the server hands out, which never overlap,
// and rows the back end makes itself take keys from a range no device is given.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// PDV_HEAD_EXT, PDV_HEAD_LDCTRL and PDV_LDCTRL of the package's metadata: their stored data attributes
// and the surrogate key, the surrogate key as key, rows owned by the user named in USERID.
std::vector<TableLayout> pdvListKeyedLayouts(const mobile::PackageMetaData& package);

// A surrogate key for a row the back end makes for a user, the same for the same user and point of sale
// (a repeated search hands back the same rows). Far above every range a device is given.
std::int64_t backEndSurrogateKey(const std::string& entity, const std::string& user, const std::string& pdvKey);

}  // namespace backend
