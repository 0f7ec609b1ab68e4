#pragma once
// The runtime's typed errors. Every failure of the persistence layer is a PersistenceError with a
// numeric code, a message and an argument list; a few kinds have their own subclass so that callers
// can catch exactly what they handle.
#include <stdexcept>
#include <string>
#include <vector>

namespace mobile {

namespace errc {
// Refusals of the pending-change state machine.
inline constexpr int kUpdateRefused = 3212;  // update of a deleted object, or against an operation header
inline constexpr int kCreateRefused = 3214;  // create of an existing, deleted or submitted object
inline constexpr int kUpdateNonExistent = 21020;
inline constexpr int kDeleteNonExistent = 21021;
inline constexpr int kSubmitUnsaved = 21028;
inline constexpr int kNoCascadeParent = 21077;
// Replay records.
inline constexpr int kReplayNotSupported = 2002;
inline constexpr int kReplayBadParameters = 602;
inline constexpr int kAsyncContextNotText = 21106;
// Key generators.
inline constexpr int kSynchronizeRequired = 23501;
// Our own codes for failures the design leaves unnumbered.
inline constexpr int kSql = 3000;  // the database refused a statement
inline constexpr int kObjectNotFound = 3201;
inline constexpr int kUnsupportedOperation = 3202;
inline constexpr int kUnrecognizedRequest = 3203;
inline constexpr int kDatabaseMissing = 3204;  // the package database has not been created
inline constexpr int kBadValue = 3205;         // a text that is not a value of its data type
inline constexpr int kDecimalOverflow = 3206;
inline constexpr int kSchemaVersion = 3207;   // the database file is newer than this build
inline constexpr int kMoreThanOneRow = 3208;  // a key lookup matched several rows
inline constexpr int kDatabaseKey = 3209;     // the package database's key is wrong, missing or cannot be kept
inline constexpr int kChangesWaiting = 3210;  // emptying refused: changes wait to be sent
}  // namespace errc

class PersistenceError : public std::runtime_error {
public:
    PersistenceError(int code, std::string message, std::vector<std::string> arguments);

    int code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }
    const std::vector<std::string>& arguments() const noexcept { return arguments_; }
    // The error's kind, as traces print it: "PersistenceError", "ObjectNotFoundError", ...
    virtual const char* name() const noexcept { return "PersistenceError"; }

private:
    int code_;
    std::string message_;
    std::vector<std::string> arguments_;
};

// load() of a key that no visible row has.
class ObjectNotFoundError : public PersistenceError {
public:
    ObjectNotFoundError(const std::string& entity, const std::string& key);
    const char* name() const noexcept override { return "ObjectNotFoundError"; }
};

// A generic operation the class refuses, or a service this runtime does not offer.
class UnsupportedOperationError : public PersistenceError {
public:
    explicit UnsupportedOperationError(const std::string& operation);
    const char* name() const noexcept override { return "UnsupportedOperationError"; }
};

// A generic accessor asked for an attribute id the class does not have in that type family.
class UnrecognizedRequestError : public PersistenceError {
public:
    UnrecognizedRequestError(const std::string& className, const std::string& request);
    const char* name() const noexcept override { return "UnrecognizedRequestError"; }
};

// No server key range has ids left: the package must be synchronized first.
class SynchronizeRequiredError : public PersistenceError {
public:
    SynchronizeRequiredError();
    const char* name() const noexcept override { return "SynchronizeRequiredError"; }
};

}  // namespace mobile
