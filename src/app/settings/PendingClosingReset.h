#pragma once
// The activity service's list of activities waiting to be closed, as forgetting the stored state resets it.
// The activity service installs its implementation (ZSettingController::setPendingClosingReset); until then
// nothing is reset here.
class PendingClosingReset {
public:
    virtual ~PendingClosingReset() = default;
    virtual void reinicarListaPendientesCierre() = 0;
};
