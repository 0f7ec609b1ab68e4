#pragma once
// A test's own look at the store from work the event loop runs on the windows' thread (a callback the test gives a
// screen, a handler of its own): not the product's work, so the statement guard lets it run while this lives.
#include "mobile/db/StatementGuard.h"

namespace testsupport {

class StoreCheck : mobile::statementguard::Allowance {
public:
    StoreCheck() : Allowance("a test's own check of the store") {}
};

}  // namespace testsupport
