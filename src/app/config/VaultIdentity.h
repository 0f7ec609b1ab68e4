#pragma once
// Identifier of the application's data vault (the messaging vault). Its password and salt are configuration of
// the start-up and never appear here.
#include <string_view>

inline constexpr std::string_view kMessagingVaultIdentifier = "MirvodaMessagingVault";
