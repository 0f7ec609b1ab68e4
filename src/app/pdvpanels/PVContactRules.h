#pragma once
// The rules of the contact persons of a partner: who may change them, and what a change of an existing contact
// records by the contact's pending state.
#include <optional>

class PVContactRules {
public:
    // Typology 1 and team leader on the selected point of sale.
    static bool mayChange(int tipologia, bool teamLeader) { return tipologia == 1 && teamLeader; }

    enum class Step {
        Recreate,  // an unsent create: taken back and recorded again as a create with the new values
        ReUpdate,  // an unsent update: taken back and recorded again as an update
        Update,    // not pending: an update
        Nothing,   // its change is being replayed: the values are not recorded
    };
    // `pendingChange` is 'C', 'U' or 'D' for a pending contact.
    static Step stepFor(bool pending, long long replayPending, char pendingChange);

    // A deletion is refused while the contact carries a change of its own.
    static bool mayDelete(bool pending) { return !pending; }
};
