#pragma once
// The titles that alerts share.
#include <QString>

namespace AlertTitles {

inline const QString kError = QStringLiteral("Error");

}  // namespace AlertTitles
