namespace plain_detail {
int twice(int v) { return 2 * v; }
}  // namespace plain_detail
