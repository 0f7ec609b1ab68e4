/*
 * Lays a small label over a screen's rows when its read fails and takes it away when a later read
 * is shown. failed finds the view through target, then reuses, replaces or creates the single
 * notice. The label is a child of the view it covers, so it may be destroyed along with that view;
 * the guarded pointer then reads null and a later failure builds a new one.
 */
#include "app/common/ReadFailure.h"

#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <QEvent>
#include <QLabel>

namespace {
namespace FILE_LOCAL {

constexpr int kRowHeight = 44;

// A row's worth of text over the top of the view it lies on, kept as wide as that view.
class Notice : public QLabel {
public:
    explicit Notice(QWidget* over) : QLabel(over) {
        setObjectName(ReadFailure::kNoticeName);
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
        setPalette(p);
        // A child is not resized with its parent unless a layout does it, so the label watches the
        // parent's resize events.
        over->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) follow();
        return QLabel::eventFilter(watched, event);
    }

private:
    void follow() {
        auto* over = parentWidget();
        // Over a table's rows, below any header it draws outside them.
        QRect area = over->rect();
        if (auto* table = qobject_cast<kit::TableView*>(over)) area = table->viewport()->geometry();
        // A view 30 high gets a notice 30 high, a taller one gets 44; the inner max keeps a
        // negative height out.
        setGeometry(area.x(), area.y(), area.width(), std::min(kRowHeight, std::max(area.height(), 0)));
    }
};

QWidget* viewOf(QObject* owner) {
    if (auto* screen = qobject_cast<kit::ViewController*>(owner)) return screen->viewIfLoaded();
    return qobject_cast<QWidget*>(owner);
}

}  // namespace FILE_LOCAL
}  // namespace

ReadFailure ReadFailure::shown(QString text) {
    ReadFailure f;
    f.text_ = std::move(text);
    return f;
}

ReadFailure ReadFailure::shownOver(std::function<QWidget*()> where, QString text) {
    ReadFailure f = shown(std::move(text));
    f.where_ = std::move(where);
    return f;
}

ReadFailure ReadFailure::toldByScreen() {
    ReadFailure f;
    f.toldByScreen_ = true;
    return f;
}

QWidget* ReadFailure::target(QObject* owner) const {
    // A given function decides alone: when it answers null there is no fallback to the owner's
    // view, and failed only logs.
    if (where_) return where_();
    QWidget* view = FILE_LOCAL::viewOf(owner);
    if (!view) return nullptr;
    if (auto* table = qobject_cast<kit::TableView*>(view)) return table;
    // The first table the screen shows holds its rows.
    for (auto* table : view->findChildren<kit::TableView*>())
        if (table->isVisibleTo(view)) return table;
    return view;
}

void ReadFailure::failed(QObject* owner, bool screenTells) {
    if (toldByScreen_ && screenTells) return;
    QWidget* over = target(owner);
    if (!over) {
        MLOG_ERROR("Lectura fallida de una pantalla sin vista donde decirlo");
        return;
    }
    // A notice over another view is deleted, not moved, since its event filter and position belong
    // to the view it was built on. Deletion nulls the pointer, which makes the next line create a
    // new one.
    if (notice_ && notice_->parentWidget() != over) delete notice_.data();
    if (!notice_) notice_ = new FILE_LOCAL::Notice(over);
    static_cast<QLabel*>(notice_.data())->setText(text_);
    notice_->show();
    notice_->raise();
}

// Deleting null does nothing, so this may be called with no notice up.
void ReadFailure::cleared() { delete notice_.data(); }
