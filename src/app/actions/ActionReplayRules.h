#pragma once
// What the callback handler does after the back end confirms a marketing action: the device's own copies of
// the action's quota figures give way to the downloaded ones.
#include <memory>
#include <string>

class CallBackHandler;

namespace mobile {
class LocalEntity;
}

class ActionReplayRules {
public:
    ActionReplayRules() = delete;

    // Adds the rules for the action and for its quota row to the handler.
    static void registerWith(CallBackHandler& handler);

    // Logs "ACTION ID %@" and deletes the device-side quota rows of the replayed object's ACTION_ID, in its
    // own database. A failing deletion raises: the handler logs it and the remaining rows stay.
    static void borrarCuotasLocales(const std::shared_ptr<mobile::LocalEntity>& replayed);
};
