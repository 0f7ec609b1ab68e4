/*
 * Gives one() its value through a constant in a named namespace.
 */
namespace short_detail {
const int kOne = 1;
}
int one() { return short_detail::kOne; }
