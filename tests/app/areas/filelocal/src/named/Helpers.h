#pragma once
// A header's helpers are shared by every file that includes it: they keep their own namespace.
namespace helpers_detail {
inline int twice(int v) { return 2 * v; }
}  // namespace helpers_detail
