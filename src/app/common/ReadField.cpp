#include "app/common/ReadField.h"

#include "kit/controls/Label.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"

#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr int kNoticeMs = 5000;
}  // namespace

ReadField::ReadField(QWidget* field) : QObject(field), field_(field) {}

ReadField* ReadField::of(kit::TextField* field) {
    if (auto* existing = field->findChild<ReadField*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    auto* helper = new ReadField(field);
    field->addTarget([helper](kit::Control*) { helper->left(); }, kit::ControlEvent::EditingDidEnd, helper);
    return helper;
}

ReadField* ReadField::of(kit::TextView* view) {
    if (auto* existing = view->findChild<ReadField*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    auto* helper = new ReadField(view);
    connect(view, &kit::TextView::editingEnded, helper, &ReadField::left);
    return helper;
}

QString ReadField::text() const {
    if (auto* f = qobject_cast<kit::TextField*>(field_)) return f->text();
    if (auto* v = qobject_cast<kit::TextView*>(field_)) return v->text();
    return {};
}

bool ReadField::editing() const {
    if (auto* f = qobject_cast<kit::TextField*>(field_)) return f->isEditing();
    if (auto* v = qobject_cast<kit::TextView*>(field_)) return v->isEditing();
    return false;
}

bool ReadField::changed() const { return text() != read_; }

void ReadField::setShown(const QString& text) {
    if (this->text() == text) return;
    if (auto* f = qobject_cast<kit::TextField*>(field_)) f->setText(text);
    if (auto* v = qobject_cast<kit::TextView*>(field_)) v->setText(text);
}

void ReadField::show(const QString& value) {
    const bool typed = changed();
    if (!typed && !editing()) {
        waiting_.reset();
        read_ = value;
        setShown(value);
        return;
    }
    if (typed && !editing()) {
        // Typed and left: what the user typed stays until it is saved; it is what differs from the newer value now.
        const bool other = value != read_;
        read_ = value;
        waiting_.reset();
        if (other && text() != value) tell(value);
        return;
    }
    // In the field, typed or not: the newer value waits for the user to leave it. Until then "changed" is against
    // what they started from, so text typed back to it is no change and the field then takes the newer value.
    if (value == (waiting_ ? *waiting_ : read_)) return;
    waiting_ = value == read_ ? std::nullopt : std::optional<QString>(value);
    if (waiting_ && text() != value) tell(value);
}

void ReadField::left() {
    if (!waiting_) return;
    const QString newer = *std::exchange(waiting_, std::nullopt);
    // Untouched, the field takes the newer value; typed over, the user's text stays and is what differs from it.
    if (text() == read_) setShown(newer);
    read_ = newer;
}

QString ReadField::noticeText(const QString& value, Kept kept) {
    if (kept == Kept::Typed)
        return value.isEmpty()
                   ? QStringLiteral("Este dato se ha vaciado al sincronizar; se mantiene lo que ha escrito.")
                   : QStringLiteral("Este dato ha cambiado al sincronizar a \u00ab%1\u00bb; se mantiene lo que ha escrito.")
                         .arg(value);
    return value.isEmpty() ? QStringLiteral(
                                 "Este dato se ha vaciado al sincronizar; se vaciará al salir del campo si no lo "
                                 "cambia.")
                           : QStringLiteral(
                                 "Este dato ha cambiado al sincronizar a \u00ab%1\u00bb; se mostrará al salir del "
                                 "campo si no lo cambia.")
                                 .arg(value);
}

void ReadField::tell(const QString& value) {
    // Nothing typed yet, the field takes the newer value when the user leaves it: the words say that.
    notice_ = noticeText(value, changed() ? Kept::Typed : Kept::OnLeaving);
    if (told_) {
        told_(value);
        return;
    }
    QWidget* field = field_;
    QWidget* host = field ? field->window() : nullptr;
    if (!host) return;
    auto* label = new kit::Label(host);
    label->setText(notice_);
    label->setNumberOfLines(0);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setObjectName(QStringLiteral("ReadFieldNotice"));
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(255, 248, 208));
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    const QPoint below = field->mapTo(host, QPoint(0, field->height() + 2));
    label->setGeometry(QRect(below, QSize(std::max(field->width(), 260), 40)).intersected(host->rect()));
    label->show();
    label->raise();
    QTimer::singleShot(kNoticeMs, label, &QObject::deleteLater);
}
