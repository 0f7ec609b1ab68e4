namespace mobile::path_detail {
int twice(int v) { return 2 * v; }
}  // namespace mobile::path_detail
