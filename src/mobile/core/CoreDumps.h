#pragma once
// A process that holds secrets in memory (keys, passwords, credentials) leaves no core file with them: no core
// size, and not dumpable (which also keeps other processes of the same user from reading its memory).
namespace mobile {

// Where the system allows it; whether both took.
bool disableCoreDumps();

}  // namespace mobile
