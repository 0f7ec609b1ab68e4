#include "named/Helpers.h"

// Was namespace unique_detail: a comment may still tell its story.
namespace {
namespace FILE_LOCAL {
int thrice(int v) { return helpers_detail::twice(v) + v; }
}  // namespace FILE_LOCAL
}  // namespace

namespace mobile::detail {
int four() { return FILE_LOCAL::thrice(1) + 1; }
}  // namespace mobile::detail

int callsAnAlias() {
    namespace hd = helpers_detail;
    return hd::twice(3);
}
