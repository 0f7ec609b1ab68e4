#pragma once
// A row of the actions list: name, type, status and validity period, each a label the setter adds.
#include "kit/table/TableViewCell.h"
#include "mobile/values/Date.h"

#include <QFont>
#include <QPointer>

#include <optional>

namespace kit {
class Label;
}

class ZCeldaAccionCell : public kit::TableViewCell {
    Q_OBJECT
public:
    ZCeldaAccionCell(kit::TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    // Each adds one label; a missing text shows as empty.
    void setNombre(const std::optional<QString>& nombre);
    void setTipo(const std::optional<QString>& tipo);
    void setEstatus(const std::optional<QString>& estatus);
    void setIntervaloFecha(const std::optional<mobile::Date>& inicio, const std::optional<mobile::Date>& fin);

    // The largest text font, from `tamaFuente` down, whose word-wrapped text fits the label's height; size 0
    // when nothing fits.
    static QFont tamaFuenteParaTexto(const QString& texto, const kit::Label& contenedor, int tamaFuente);

private:
    kit::Label* etiqueta(const QRect& frame);
    kit::Label* ajustada(const QRect& frame, const std::optional<QString>& texto, int tamano, int lineas, bool gris);
    void apilar();

    QPointer<kit::Label> nombre_, tipo_, estatus_;
};
