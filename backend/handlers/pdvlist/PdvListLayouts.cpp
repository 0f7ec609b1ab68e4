/*
 * Builds the layouts of three entities keyed by their surrogate key and filtered by user, and
 * hashes texts into repeatable surrogate keys for rows the back end makes.
 */
#include "backend/handlers/pdvlist/PdvListLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

std::vector<TableLayout> pdvListKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    for (const char* name : {"PDV_HEAD_EXT", "PDV_HEAD_LDCTRL", "PDV_LDCTRL"}) {
        const mobile::EntityMetaData* e = package.entity(name);
        // An entity the package's metadata lacks is skipped, so the result may hold fewer layouts
        // than names.
        if (!e) continue;
        TableLayout l = surrogateKeyedLayout(package, *e);
        l.userFilter = UserFilter{"USERID", "SyncpUserid"};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

std::int64_t backEndSurrogateKey(const std::string& entity, const std::string& user, const std::string& pdvKey) {
    // FNV-1a over the three texts; the top bit pattern keeps the key in [2^60, 2^61).
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string* s : {&entity, &user, &pdvKey}) {
        for (unsigned char c : *s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // The byte 0xff, which UTF-8 text cannot contain, ends each text, so "ab" with "c" and "a"
        // with "bc" feed the hash differently.
        h ^= 0xff;
        h *= 1099511628211ull;
    }
    constexpr std::uint64_t base = std::uint64_t{1} << 60;
    return static_cast<std::int64_t>(base + (h % base));
}

}  // namespace backend
