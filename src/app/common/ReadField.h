#pragma once
// A text field (or view) that shows what a read found without trampling what the user types. While the user is in
// it, a new read neither replaces nor rebuilds its text, and text the user typed stays until it is saved; a value
// that changed underneath is told (a short notice by the field), never silently replaced either way. On leaving, a
// field the user did not change takes the newer value. It counts as changed only when its text differs from what
// was read.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace kit {
class TextField;
class TextView;
}  // namespace kit

class ReadField : public QObject {
    Q_OBJECT
public:
    // The field is the helper's parent: they go together.
    static ReadField* of(kit::TextField* field);
    static ReadField* of(kit::TextView* view);

    // What a read found.
    void show(const QString& value);
    // What the last read found that the field now stands for (a newer value waits while the user is in it).
    const QString& read() const { return read_; }
    // The field holds something else than what was read: the only case a save writes it.
    bool changed() const;
    QString text() const;
    bool editing() const;
    // Told when a read brings another value while the user is in the field or has typed over it; by default a short
    // notice below the field.
    void onChangedUnderneath(std::function<void(const QString& value)> told) { told_ = std::move(told); }
    // The last notice given (empty: none), for the screen's checks.
    const QString& notice() const { return notice_; }

    // What the notice says of the field: the user's text stays, or the field takes the newer value on leaving.
    enum class Kept { Typed, OnLeaving };
    static QString noticeText(const QString& value, Kept kept = Kept::Typed);

private:
    explicit ReadField(QWidget* field);
    void left();
    void setShown(const QString& text);
    void tell(const QString& value);

    QPointer<QWidget> field_;
    QString read_;
    std::optional<QString> waiting_;  // a newer read, while the user is in the field
    QString notice_;
    std::function<void(const QString&)> told_;
};
