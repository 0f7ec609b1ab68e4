namespace mobile {
namespace {
namespace nested_detail {
int twice(int v) { return 2 * v; }
}  // namespace nested_detail
}  // namespace
}  // namespace mobile
