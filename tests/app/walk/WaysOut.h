#pragma once
// The ways a user leaves a screen that saves what was typed as it goes, each taken through the event loop as a tap
// is: there the thread of the windows is guarded, so a save that ran its statements on it is refused and fails the
// walk, where a leaving called from the test itself would let it run.
#include "app/shell/ShellTestSupport.h"
#include "kit/controls/TextView.h"
#include "support/ThroughEventLoop.h"
#include "support/TypingCheck.h"

#include <functional>

namespace walk {

enum class WayOut { Back, AnotherRow, Background };

struct WayOutRoad {
    WayOut way;
    const char* name;  // for messages and to tell the saved texts apart
};

inline constexpr WayOutRoad kWaysOut[] = {
    {WayOut::Back, "Atrás"},
    {WayOut::AnotherRow, "otra fila del menú"},
    {WayOut::Background, "la aplicación al fondo"},
};

// Runs `leave` as work the event loop dispatches, then lets what it queued run.
inline void throughEventLoop(const std::function<void()>& leave) {
    testsupport::throughEventLoop(leave);
    shelltest::settle();
}

// The whole text replaced as a user types it, key by key.
inline void typeAsUser(kit::TextView& text, const QString& written) {
    text.editor()->setFocus();
    text.editor()->selectAll();
    testsupport::typingcheck_detail::typeKeys(text.editor(), written);
}
inline void typeAsUser(kit::TextField& field, const QString& written) {
    field.lineEdit()->setFocus();
    field.lineEdit()->selectAll();
    testsupport::typingcheck_detail::typeKeys(field.lineEdit(), written);
}

}  // namespace walk
