#pragma once
// Host names of the back end's environments, fixed per build. Back-end web addresses are built from the
// configured server name; these only tell which environment that name is, and where the development
// environment's pages live instead.
#include <string_view>

// Production: forms leave out the synchronization user there.
inline constexpr std::string_view kSERVERPROD = "crm.rozeduzura.example";
// Test: serves the pages of the development environment.
inline constexpr std::string_view kSERVERTEST = "crm-qa.rozeduzura.example";
// Development, and a second development host (used by the new point-of-sale page only).
inline constexpr std::string_view kSERVERDES = "crm-dev.rozeduzura.example";
inline constexpr std::string_view kSERVERDES2 = "crm-dev2.rozeduzura.example";
// Base address of the test back end's servlets, for the development environment. HTTPS: its forms carry
// the directory password.
inline constexpr std::string_view kURLTESTBACKEND = "https://backend-qa.rozeduzura.example:58200";
