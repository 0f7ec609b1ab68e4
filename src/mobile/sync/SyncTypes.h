#pragma once
// The numbers and small records the synchronization client reports: connection statuses, registration
// statuses, the statuses of a synchronization (given to the callback handler with the groups it covers),
// and the states a status listener sees while one runs, with its byte counts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mobile::sync {

// Connection status of the application with the middleware server.
namespace ConnectionStatus {
inline constexpr int kError = 101;  // refused credentials, untrusted certificate, malformed answer
inline constexpr int kConnecting = 102;
inline constexpr int kConnected = 103;
inline constexpr int kDisconnecting = 104;
inline constexpr int kDisconnected = 105;  // logged out, or the server cannot be reached
inline constexpr int kWaiting = 106;       // the server asked the device to come back later
const char* name(int status);
}  // namespace ConnectionStatus

// The older device-level connection report: 1 connected, 2 disconnected.
namespace DeviceConnectionStatus {
inline constexpr int kConnected = 1;
inline constexpr int kDisconnected = 2;
}  // namespace DeviceConnectionStatus

namespace RegistrationStatus {
inline constexpr int kRegistering = 201;
inline constexpr int kRegistered = 202;
inline constexpr int kFailed = 203;
}  // namespace RegistrationStatus

// Statuses of a synchronization, given with its groups to the callback handler.
namespace SyncStatus {
inline constexpr int kStarting = 1;       // about to start; answering false skips it
inline constexpr int kFinished = 4;       // the synchronization ended
inline constexpr int kFailed = 5;         // the synchronization failed; no kFinished follows
inline constexpr int kServerRequest = 8;  // the server asks for the listed groups; true starts it
}  // namespace SyncStatus

// States a status listener sees, in the order a synchronization passes them.
namespace SyncState {
inline constexpr int kNone = 0;
inline constexpr int kStarting = 1;
inline constexpr int kConnecting = 2;
inline constexpr int kSendingHeader = 3;
inline constexpr int kSendingTable = 4;
inline constexpr int kSendingData = 5;
inline constexpr int kFinishingUpload = 6;
inline constexpr int kReceivingUploadAck = 7;
inline constexpr int kReceivingTable = 8;
inline constexpr int kReceivingData = 9;
inline constexpr int kCommittingDownload = 10;
inline constexpr int kSendingDownloadAck = 11;
inline constexpr int kDisconnecting = 12;
inline constexpr int kDone = 13;
}  // namespace SyncState

// A group of a synchronization, as the callbacks see it.
struct SyncGroup {
    std::string name;
};

// What a synchronization carries besides its groups.
struct SyncContext {
    int status = SyncStatus::kStarting;
    std::optional<std::string> userContext;  // the caller's text, when it gave one
    std::string package;                     // "MIRVO:1.0"
    std::string errorMessage;                // with kFailed
    int errorCode = 0;                       // with kFailed
};

// One report to a status listener. Byte counts are those since the previous report.
struct SyncStatusInfo {
    int state = SyncState::kNone;
    std::string currentMBO;  // the class whose rows are being received; empty when none
    std::int64_t bytesReceived = 0;
    std::int64_t bytesSent = 0;
    std::string package;
};

std::vector<std::string> splitGroupList(const std::string& commaJoined);
std::string joinGroupList(const std::vector<std::string>& groups);

}  // namespace mobile::sync
