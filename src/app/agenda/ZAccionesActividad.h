#pragma once
// The popover of a planned block: who the activity is for and its type, and the actions that fit it (the
// partner's detail, the activity's detail, un-planning or deleting it, its duration with a time picker). It
// navigates and writes nothing itself: every action goes to its delegate, the agenda.
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>

#include "app/agenda/PlannerWeek.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"

#include <QDateTime>

namespace kit {
class Button;
class DatePicker;
}  // namespace kit

class ZAccionesActividadDelegado : public kit::WeakAnchor {
public:
    virtual void navigateToActivity(const WeekEntry& entry, bool fromActivities) = 0;
    virtual void deletePlanification(const WeekEntry& entry) = 0;
    virtual void navigateToPDV(const WeekEntry& entry) = 0;
    virtual void navigateToDIST(const WeekEntry& entry) = 0;
    // A new end chosen for the open activity (the block and the plan follow it).
    virtual void changeEnd(const WeekEntry& entry, const mobile::DateTime& end) = 0;
};

class ZAccionesActividad : public kit::ViewController, public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPickerTag = 460000;
    static inline const QString kDeleteQuestion = QStringLiteral("¿Está seguro de que quiere eliminar la actividad?");

    ZAccionesActividad(WeekEntry entry, std::optional<QString> typeName, ZAccionesActividadDelegado* delegado,
                       QObject* parent = nullptr);

    void loadView() override;

    QStringList rowTexts() const;
    QStringList buttonTitles() const;
    kit::Button* button(const QString& title) const;
    kit::DatePicker* picker() const { return picker_; }
    double alturaVista() const { return alturaVista_; }
    // The picker's bounds: 20 minutes after the start, and 23:55 of the end's day.
    QDateTime minimumEnd() const;
    QDateTime maximumEnd() const;

    void accionModificarDuracion();
    void dateChange(const QDateTime& end);
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

private:
    void accionBorradoActividad();
    bool tieneDetalleBP() const;
    bool puedeModificar() const;

    WeekEntry entry_;
    std::optional<QString> typeName_;
    kit::Weak<ZAccionesActividadDelegado> delegado_;
    QList<kit::Button*> buttons_;
    QStringList rows_;
    kit::DatePicker* picker_ = nullptr;
    double alturaVista_ = 0;
};
