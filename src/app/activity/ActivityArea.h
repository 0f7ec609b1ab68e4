#pragma once
// Puts the activity area into the application: the activity service behind the settings, the callback
// handler and the pending-work count, and the activity detail and creation form in the shell's registry.
class ActivityArea {
public:
    static void install();
};
