/*
 * Holds what a bar shows for one item and runs its action when the item is triggered. The setters
 * defined here store the value and emit changed(), even for an equal value, so that a bar showing
 * the item can be rebuilt from it. trigger() opens a tap scope, runs the stored action and last
 * emits triggered().
 */
#include "kit/controller/BarButtonItem.h"

#include "kit/controller/TapObserver.h"

namespace kit {

BarButtonItem::BarButtonItem(QString title, Style style, std::function<void()> action, QObject* parent)
    : QObject(parent), title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(QIcon image, Style style, std::function<void()> action, QObject* parent)
    : QObject(parent), image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(SystemItem item, std::function<void()> action, QObject* parent)
    : QObject(parent), title_(systemItemTitle(item)), systemItem_(item), action_(std::move(action)) {
    // The other system items keep the Plain style the member starts with, so Cancel is Plain while
    // Save is Done.
    if (item == SystemItem::Done || item == SystemItem::Save) style_ = Style::Done;
}

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent) : QObject(parent), customView_(customView) {}

void BarButtonItem::setTitle(const QString& title) {
    title_ = title;
    Q_EMIT changed();
}

void BarButtonItem::setImage(const QIcon& image) {
    image_ = image;
    Q_EMIT changed();
}

void BarButtonItem::setStyle(Style style) {
    style_ = style;
    Q_EMIT changed();
}

void BarButtonItem::setCustomView(QWidget* view) {
    customView_ = view;
    Q_EMIT changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    Q_EMIT changed();
}

void BarButtonItem::setWidth(int width) {
    width_ = width;
    Q_EMIT changed();
}

void BarButtonItem::trigger() {
    if (!enabled_) return;
    // The scope object lives until the function returns, so it spans both the action and the
    // signal. An item made from SystemItem::Done and later given an empty title still reports "OK"
    // here.
    const TapScope tap([this] { return Tap{this, nullptr, title_.isEmpty() ? systemItemTitle(systemItem_) : title_}; });
    if (action_) action_();
    Q_EMIT triggered();
}

QString BarButtonItem::systemItemTitle(SystemItem item) {
    switch (item) {
        case SystemItem::Done:
            return QStringLiteral("OK");
        case SystemItem::Cancel:
            return QStringLiteral("Cancelar");
        case SystemItem::Edit:
            return QStringLiteral("Editar");
        case SystemItem::Save:
            return QStringLiteral("Guardar");
        case SystemItem::Add:
            return QStringLiteral("+");
        case SystemItem::Search:
            return QStringLiteral("Buscar");
        case SystemItem::Refresh:
            return QStringLiteral("Actualizar");
        case SystemItem::Stop:
            return QStringLiteral("Detener");
        case SystemItem::Trash:
            return QStringLiteral("Eliminar");
        case SystemItem::Reply:
            return QStringLiteral("Responder");
        default:
            // Items without a text, such as FlexibleSpace and Play, yield a null string, so their
            // title_ starts out empty.
            return {};
    }
}

}  // namespace kit
