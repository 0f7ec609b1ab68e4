#pragma once
// Drafts whose row a synchronization took away: at the end of each synchronization the rows of the drafts kept are
// looked for off the main thread, the drafts of rows that have gone are dropped, and the user is told once what was
// typed for them, since no screen will save it.
#include <QString>

namespace GoneRowDrafts {

inline const QString kRetirado =
    QStringLiteral("Lo que estaba editando ya no está en el dispositivo: la sincronización lo ha retirado.");

// Follows the ends of synchronizations from now on (again once another notification centre is the default).
void follow();

}  // namespace GoneRowDrafts
