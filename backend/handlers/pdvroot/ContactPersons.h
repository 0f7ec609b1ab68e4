#pragma once
// The contact persons of a point of sale or of a distributor, as the device changes them: keyed by the
// owner's "BP_NUMBER" and the contact's "CP_NUMBER". `where` names the owner in the messages ("el PdV").
#include <nlohmann/json.hpp>

namespace backend {

class ReplayContext;

// Refused (409) when the contact exists already.
void createContactPerson(ReplayContext& ctx, const char* entity, const nlohmann::json& child, const char* where);

// Refused (404) when the contact does not exist.
void updateContactPerson(ReplayContext& ctx, const char* entity, const nlohmann::json& child);

// A contact the back end no longer has is gone already.
void deleteContactPerson(ReplayContext& ctx, const char* entity, const nlohmann::json& child);

}  // namespace backend
