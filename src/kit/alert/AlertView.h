#pragma once
// An alert: title, message, a cancel button and other buttons, answered through a delegate with the index
// of the tapped button (the cancel button is 0 when there is one). Showing never waits: show() returns at
// once, from any thread (it is queued to the main thread). An AlertView is a handle: copies refer to the
// same alert, so the delegate can compare, read its tag and button titles, or dismiss it.
#include "kit/controller/WeakAnchor.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kit {

class AlertView;

namespace detail {
struct AlertState;
}

class AlertViewDelegate : public WeakAnchor {
public:
    virtual void clickedButtonAtIndex(AlertView& alert, int index) {
        Q_UNUSED(alert);
        Q_UNUSED(index);
    }
    virtual void willDismissWithButtonIndex(AlertView& alert, int index) {
        Q_UNUSED(alert);
        Q_UNUSED(index);
    }
    virtual void didDismissWithButtonIndex(AlertView& alert, int index) {
        Q_UNUSED(alert);
        Q_UNUSED(index);
    }
};

class AlertView {
public:
    AlertView();
    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate = nullptr,
              const QString& cancelButtonTitle = {}, const QStringList& otherButtonTitles = {});

    QString title() const;
    void setTitle(const QString& title);
    QString message() const;
    void setMessage(const QString& message);
    int tag() const;
    void setTag(int tag);
    // Held weakly: a delegate destroyed before the answer is not called.
    AlertViewDelegate* delegate() const;
    void setDelegate(AlertViewDelegate* delegate);

    // Returns the new button's index.
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const;
    QString buttonTitleAtIndex(int index) const;
    QStringList buttonTitles() const;
    // -1 when there is no cancel button.
    int cancelButtonIndex() const;
    int firstOtherButtonIndex() const;

    // Shows the alert over everything; returns at once. Safe from any thread.
    void show();
    bool isVisible() const;
    // Dismisses as if `index` had been chosen, without the click call (the dismissal calls still come).
    void dismissWithClickedButtonIndex(int index, bool animated);

    bool operator==(const AlertView& other) const { return d_ == other.d_; }
    bool operator!=(const AlertView& other) const { return d_ != other.d_; }

private:
    friend class AlertCenter;
    explicit AlertView(std::shared_ptr<detail::AlertState> state) : d_(std::move(state)) {}
    std::shared_ptr<detail::AlertState> d_;
};

}  // namespace kit
