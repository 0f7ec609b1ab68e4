// Outside the tests a name ending in "_test" is an ordinary one.
namespace row_test {
int one() { return 1; }
}  // namespace row_test
