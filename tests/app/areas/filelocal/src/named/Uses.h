#pragma once
namespace {
namespace FILE_LOCAL {
inline int twice(int v) { return 2 * v; }
}  // namespace FILE_LOCAL
}  // namespace
