#pragma once
// An item of a navigation bar or toolbar: a title, an image, a system item or a custom view, with an action.
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace kit {

class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Done };
    enum class SystemItem {
        None,
        Done,
        Cancel,
        Edit,
        Save,
        Add,
        FlexibleSpace,
        FixedSpace,
        Compose,
        Reply,
        Action,
        Organize,
        Bookmarks,
        Search,
        Refresh,
        Stop,
        Camera,
        Trash,
        Play,
        Pause,
        Rewind,
        FastForward
    };

    explicit BarButtonItem(QString title, Style style = Style::Plain, std::function<void()> action = {},
                           QObject* parent = nullptr);
    BarButtonItem(QIcon image, Style style, std::function<void()> action = {}, QObject* parent = nullptr);
    BarButtonItem(SystemItem item, std::function<void()> action = {}, QObject* parent = nullptr);
    // The item shows `view` (owned by whoever lays out the bar once the item is placed in one).
    explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QIcon image() const { return image_; }
    void setImage(const QIcon& image);
    Style style() const { return style_; }
    void setStyle(Style style);
    SystemItem systemItem() const { return systemItem_; }
    QWidget* customView() const { return customView_; }
    void setCustomView(QWidget* view);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Width of a fixed space item, in points.
    int width() const { return width_; }
    void setWidth(int width);

    // The widget that shows the item in a bar right now (for popovers presented from the item).
    QWidget* placedView() const { return customView_ ? customView_.data() : placedView_.data(); }
    void setPlacedView(QWidget* view) { placedView_ = view; }

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // Runs the action, as a tap on the item does; nothing when disabled.
    void trigger();

    // The text a system item shows when drawn as text (Spanish).
    static QString systemItemTitle(SystemItem item);

Q_SIGNALS:
    void changed();
    void triggered();

private:
    QString title_;
    QIcon image_;
    Style style_ = Style::Plain;
    SystemItem systemItem_ = SystemItem::None;
    QPointer<QWidget> customView_;
    QPointer<QWidget> placedView_;
    bool enabled_ = true;
    int tag_ = 0;
    int width_ = 0;
    std::function<void()> action_;
};

}  // namespace kit
