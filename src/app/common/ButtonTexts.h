#pragma once
// The texts of the buttons that alerts and sheets share.
#include <QString>

namespace ButtonTexts {

inline const QString kAceptar = QStringLiteral("Aceptar");
inline const QString kCancelar = QStringLiteral("Cancelar");

}  // namespace ButtonTexts
