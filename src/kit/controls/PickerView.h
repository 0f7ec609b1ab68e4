#pragma once
// Spinning wheels of rows, one per component, from a data source and a delegate. A drag spins a wheel
// and it settles on the nearest row; a click on a row spins to it; either way the delegate hears
// didSelectRow. selectRow() moves a wheel without telling the delegate.
#include "kit/controller/WeakAnchor.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace kit {

class PickerView;
class PanGestureRecognizer;

class PickerViewDataSource : public WeakAnchor {
public:
    virtual int numberOfComponents(PickerView*) = 0;
    virtual int numberOfRowsInComponent(PickerView*, int component) = 0;
};

class PickerViewDelegate : public WeakAnchor {
public:
    virtual QString titleForRow(PickerView*, int /*row*/, int /*component*/) { return {}; }
    // Negative: share the width equally.
    virtual int widthForComponent(PickerView*, int /*component*/) { return -1; }
    virtual int rowHeightForComponent(PickerView*, int /*component*/) { return -1; }
    // A row that cannot be chosen now (a 31st of a 30-day month) is drawn grey.
    virtual bool isRowEnabled(PickerView*, int /*row*/, int /*component*/) { return true; }
    virtual void didSelectRow(PickerView*, int /*row*/, int /*component*/) {}
};

class PickerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultRowHeight = 44;

    explicit PickerView(QWidget* parent = nullptr);

    void setDataSource(PickerViewDataSource* dataSource);
    void setDelegate(PickerViewDelegate* delegate);
    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated = false);
    bool showsSelectionIndicator() const { return showsIndicator_; }
    void setShowsSelectionIndicator(bool shows);

    // The delegate's title for a row (what the wheel shows).
    QString titleForRow(int row, int component) const;
    QRect rectForComponent(int component) const;
    int rowHeight(int component) const;
    // As the user does it: spins the wheel to `row` and tells the delegate.
    void userSelectRow(int row, int component);

    QSize sizeHint() const override { return QSize(320, 216); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = 0;
        double position = 0;  // the row at the centre, fractional while spinning
        QPointer<QVariantAnimation> animation;
    };
    int componentAt(const QPoint& pos) const;
    void spinTo(int component, int row, bool animated, bool notify);
    void handlePan(PanGestureRecognizer* pan);
    void handleTap(const QPoint& pos);

    Weak<PickerViewDataSource> dataSource_;
    Weak<PickerViewDelegate> delegate_;
    QList<Wheel> wheels_;
    bool showsIndicator_ = true;
    int dragComponent_ = -1;
    double dragStart_ = 0;
};

}  // namespace kit
