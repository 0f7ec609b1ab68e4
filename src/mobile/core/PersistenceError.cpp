/*
 * Builds the text that what() returns from the code, message and arguments, while the parts stay
 * readable on their own. Each subclass only fixes its code and message and passes its details on
 * as arguments.
 */
#include "mobile/core/PersistenceError.h"

namespace mobile {

namespace {
// Empty parts are left out with their punctuation. Code 3201 with "object not found" and the
// arguments "Order" and "17" gives "persistence error 3201: object not found (Order, 17)".
std::string describe(int code, const std::string& message, const std::vector<std::string>& args) {
    std::string out = "persistence error " + std::to_string(code);
    if (!message.empty()) out += ": " + message;
    if (!args.empty()) {
        out += " (";
        for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
        out += ")";
    }
    return out;
}
}  // namespace

// The base class is initialised first, so describe() reads both values before they are moved into
// the members.
PersistenceError::PersistenceError(int code, std::string message, std::vector<std::string> arguments)
    : std::runtime_error(describe(code, message, arguments)),
      code_(code),
      message_(std::move(message)),
      arguments_(std::move(arguments)) {}

ObjectNotFoundError::ObjectNotFoundError(const std::string& entity, const std::string& key)
    : PersistenceError(errc::kObjectNotFound, "object not found", {entity, key}) {}

UnsupportedOperationError::UnsupportedOperationError(const std::string& operation)
    : PersistenceError(errc::kUnsupportedOperation, "unsupported operation", {operation}) {}

UnrecognizedRequestError::UnrecognizedRequestError(const std::string& className, const std::string& request)
    : PersistenceError(errc::kUnrecognizedRequest, "unrecognized request", {className, request}) {}

SynchronizeRequiredError::SynchronizeRequiredError()
    : PersistenceError(errc::kSynchronizeRequired, "Illegal key generator status: the key generator must be populated first.",
                       {}) {}

}  // namespace mobile
