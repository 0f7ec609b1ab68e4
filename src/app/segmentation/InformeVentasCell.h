#pragma once
// A row of the monthly sales report: the six columns of its category over the band of the twelve months, which
// shows (titles "Enero" to "Diciembre" and the values) only while the row is expanded.
#include "kit/table/TableViewCell.h"

#include <QStringList>

#include <array>
#include <optional>

class ZLabel;

namespace kit {
class SegmentedControl;
}

class InformeVentasCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("InformeVentasCell");
    static constexpr int kAlturaCerrada = 45;
    static constexpr int kAlturaAbierta = 110;
    static constexpr int kAlturaTitulos = 28;
    static QStringList meses();

    InformeVentasCell();

    // The six column texts.
    void setDatos(const QStringList& texts);
    QStringList datos() const;
    // The twelve monthly texts, or none to collapse the month band.
    void setMeses(const std::optional<QStringList>& values);
    QStringList valoresMeses() const;
    bool expandida() const { return ctScTitleHeight_ > 0; }
    kit::SegmentedControl* scTitle() const { return scTitle_; }
    QWidget* vBackgroundMonth() const { return vBackgroundMonth_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBands();

    QWidget* vBackgroundData_ = nullptr;
    QWidget* vBackgroundMonth_ = nullptr;
    QWidget* vBackgroundQuantity_ = nullptr;
    kit::SegmentedControl* scTitle_ = nullptr;
    int ctScTitleHeight_ = 0;
    // lblType, lblContainer, lblSegment, lblBranch, lblFormat, lblVolume.
    std::array<ZLabel*, 6> columnas_{};
    // lblJanuary to lblDecember.
    std::array<ZLabel*, 12> meses_{};
};
