/*
 * Builds the popover once from its own copy of the week entry: heading, information rows, then the
 * buttons that the activity's state allows, each placed below the last. A press ends in a delegate
 * call, directly or after a question or a time choice. The delegate is held weakly and fetched
 * anew for each call, so a press after it has gone does nothing. A chosen end is also stored in
 * the copy, which later bounds and calls read.
 */
#include "app/agenda/ZAccionesActividad.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "kit/controls/Button.h"
#include "kit/controls/DatePicker.h"
#include "kit/drawing/LayerStyle.h"

namespace {

// Seconds are dropped: the result is exact to the minute.
QDateTime toQt(const mobile::DateTime& t) {
    return QDateTime(QDate(t.date().year(), t.date().month(), t.date().day()), QTime(t.time().hour(), t.time().minute()));
}

}  // namespace

ZAccionesActividad::ZAccionesActividad(WeekEntry entry, std::optional<QString> typeName, ZAccionesActividadDelegado* delegado,
                                       QObject* parent)
    : kit::ViewController(parent), entry_(std::move(entry)), typeName_(std::move(typeName)), delegado_(delegado) {}

bool ZAccionesActividad::tieneDetalleBP() const { return entry_.activity.partnerDetail; }

// Both flags are needed: a closed activity cannot be changed even when it is marked modifiable.
bool ZAccionesActividad::puedeModificar() const { return !entry_.activity.closedObject && entry_.activity.modifiable; }

// The order matters: the number of rows sets where the first button goes, and rows and buttons
// together set the height under which the time picker later opens.
void ZAccionesActividad::loadView() {
    auto* v = new QWidget;
    setView(v);
    auto* title = new CustomFlatHeader(QRect(5, 5, 310, 45), v);
    title->titleLabel()->setText(entry_.bpName.value_or(QStringLiteral("Acciones")));
    // The "Tipo" row is shown in any case, with an empty value when the entry has no type or no
    // name was given for it.
    const QString type = entry_.hasType ? typeName_.value_or(QString()) : QString();
    QList<std::pair<QString, QString>> fields;
    if (tieneDetalleBP()) fields.append({QStringLiteral("Cuenta"), QString::fromStdString(entry_.activity.bpNumber)});
    fields.append({QStringLiteral("Tipo"), type});
    rows_.clear();
    // Rows as table cells draw them: white, framed in green, the field on the left and its value on the right,
    // so that their dark text never stands on the popover's dark frame.
    for (int r = 0; r < fields.size(); ++r) {
        const auto& [field, value] = fields[r];
        rows_ << QStringLiteral("%1: %2").arg(field, value);
        auto* row = new QWidget(v);
        row->setGeometry(5, 50 + 40 * r, 310, 40);
        kit::LayerStyle::of(row)->setBackgroundColor(Qt::white);
        kit::LayerStyle::of(row)->setBorder(1, ZColor::greenTervalon());
        auto label = [row](const QRect& frame, const QString& text, Qt::Alignment alignment) {
            auto* l = new ZLabel(frame, row);
            l->setFont(ZColorSelector::fontForTextWithSize(18));
            l->changeFontColor(ZColorSelector::colorForText());
            l->setMinimumFontSize(12);
            l->setAdjustsFontSizeToFitWidth(true);
            l->setTextAlignment(alignment);
            l->setText(text);
            return l;
        };
        label(QRect(10, 0, 90, 40), field, Qt::AlignLeft);
        label(QRect(100, 0, 200, 40), value, Qt::AlignRight);
    }
    const int width = entry_.activity.closedObject ? 290 : 310;
    // 55 is the header's 5 + 45 plus a gap of 5. With two rows the first button stands at 2 * 40 +
    // 55 = 135.
    int y = static_cast<int>(rows_.size()) * 40 + 55;
    // Each call places one button and moves y down by 45, so the order of the calls is the order
    // on screen. The action is copied into the handler because it outlives this function.
    const auto add = [&](const QString& text, std::function<void()> action) {
        auto* b = new kit::Button(kit::Button::Type::RoundedRect, v);
        b->setGeometry(5, y, width, 40);
        b->setTitle(text);
        b->addTarget([action](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside, this);
        buttons_ << b;
        y += 45;
    };
    if (tieneDetalleBP()) {
        add(QStringLiteral("Ver Información"), [this] {
            auto* d = delegado_.get();
            if (!d) return;
            // The role picks the destination: kZPDV opens one detail, another non-empty role the
            // other, and an empty role opens nothing.
            if (entry_.activity.bpRol == plannercodes::kZPDV) {
                d->navigateToPDV(entry_);
            } else if (!entry_.activity.bpRol.empty()) {
                d->navigateToDIST(entry_);
            }
        });
    }
    add(QStringLiteral("Ver Actividad"), [this] {
        if (auto* d = delegado_.get()) d->navigateToActivity(entry_, true);
    });
    if (puedeModificar()) {
        // Only the title is chosen here. The handler looks at the category again to decide whether
        // to ask first.
        add(entry_.activity.category == plannercodes::kManualCreation ? QStringLiteral("Eliminar Actividad")
                                                                      : QStringLiteral("Cancelar Planificación"),
            [this] { accionBorradoActividad(); });
        add(QStringLiteral("Modificar Duración"), [this] { accionModificarDuracion(); });
    }
    // Two rows and four buttons give 80 + 180 + 55 = 315. The value is kept because opening the
    // picker adds 250 to it and closing returns to it.
    alturaVista_ = static_cast<double>(rows_.size()) * 40 + static_cast<double>(buttons_.size()) * 45 + 55;
    setPreferredContentSize(QSize(320, static_cast<int>(alturaVista_)));
}

QStringList ZAccionesActividad::rowTexts() const { return rows_; }

QStringList ZAccionesActividad::buttonTitles() const {
    QStringList titles;
    for (auto* b : buttons_) titles << b->titleForState(kit::ControlState::Normal);
    return titles;
}

// The title must match exactly, and a button that the activity's state left out gives nullptr.
kit::Button* ZAccionesActividad::button(const QString& title) const {
    for (auto* b : buttons_)
        if (b->titleForState(kit::ControlState::Normal) == title) return b;
    return nullptr;
}

// A manual activity would be deleted, so the question comes first and the delegate is called from
// clickedButtonAtIndex. Other activities only leave the plan and go to the delegate at once.
void ZAccionesActividad::accionBorradoActividad() {
    if (entry_.activity.category == plannercodes::kManualCreation) {
        kit::AlertView confirm(QStringLiteral("Mensaje"), kDeleteQuestion, this, QStringLiteral("Cancelar"),
                               {QStringLiteral("Aceptar")});
        confirm.show();
        return;
    }
    if (auto* d = delegado_.get()) d->deletePlanification(entry_);
}

void ZAccionesActividad::clickedButtonAtIndex(kit::AlertView&, int index) {
    // Index 1 is "Aceptar", the button after "Cancelar"; every other answer leaves the activity
    // alone.
    if (index != 1) return;
    if (auto* d = delegado_.get()) d->deletePlanification(entry_);
}

// 1200 seconds are the 20 minutes: a start at 10:00 gives 10:20. Without a start the result is an
// invalid QDateTime, which dateChange takes as no lower bound.
QDateTime ZAccionesActividad::minimumEnd() const {
    const auto start = PlannerGeometry::startOf(entry_.activity);
    return start ? toQt(PlannerGeometry::addSeconds(*start, 1200)) : QDateTime();
}

QDateTime ZAccionesActividad::maximumEnd() const {
    const auto end = PlannerGeometry::endOf(entry_.activity);
    return end ? toQt(mobile::DateTime(end->date(), mobile::Time(23, 55, 0))) : QDateTime();
}

// Works as a switch: the first press opens the picker and the next one removes it. picker_ is
// cleared at once because deleteLater leaves the widget alive for a while.
void ZAccionesActividad::accionModificarDuracion() {
    if (picker_) {
        picker_->deleteLater();
        picker_ = nullptr;
        setPreferredContentSize(QSize(320, static_cast<int>(alturaVista_)));
        return;
    }
    setPreferredContentSize(QSize(320, static_cast<int>(alturaVista_) + 250));
    picker_ = new kit::DatePicker(view());
    picker_->setProperty("tag", kPickerTag);
    picker_->setGeometry(0, static_cast<int>(alturaVista_), 320, 320);
    picker_->setDatePickerMode(kit::DatePicker::Mode::Time);
    picker_->setMinuteInterval(5);
    picker_->setMinimumDate(minimumEnd());
    // The end stays on its day: past 23:55 it would wrap to the morning.
    picker_->setMaximumDate(maximumEnd());
    // Without a stored end the picker keeps the time it starts with.
    if (const auto end = PlannerGeometry::endOf(entry_.activity)) picker_->setDate(toQt(*end));
    picker_->addTarget([this](kit::Control*) { dateChange(picker_->date()); }, kit::ControlEvent::ValueChanged, this);
    picker_->show();
}

// The bounds are applied again here, whatever the picker allowed. The upper one comes last and
// wins when they cross: a start at 23:50 gives a minimum of 00:10 the next day, and the end
// becomes 23:55 of its own day.
void ZAccionesActividad::dateChange(const QDateTime& chosen) {
    if (entry_.activity.closedObject || !chosen.isValid()) return;
    QDateTime end = chosen;
    if (const QDateTime min = minimumEnd(); min.isValid() && end < min) end = min;
    if (const QDateTime max = maximumEnd(); max.isValid() && end > max) end = max;
    // Minutes go down to a multiple of 5, so 10:33 becomes 10:30.
    const mobile::DateTime value(mobile::Date(end.date().year(), end.date().month(), end.date().day()),
                                 mobile::Time(end.time().hour(), end.time().minute() / 5 * 5, 0));
    // Stored before the delegate is called, so that the entry it receives already carries the new
    // end.
    entry_.activity.dateFin = value.date();
    entry_.activity.timeFin = value.time();
    if (auto* d = delegado_.get()) d->changeEnd(entry_, value);
}
