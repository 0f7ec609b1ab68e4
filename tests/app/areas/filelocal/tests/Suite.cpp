namespace suite_e2e {
int one() { return 1; }
}  // namespace suite_e2e
