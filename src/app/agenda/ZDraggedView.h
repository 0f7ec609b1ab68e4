#pragma once
// One activity block of the planner grid, and the floating block that follows the finger while dragging:
// a coloured box with the partner's name and, while dragging, the hour of its top edge.
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>

#include "app/agenda/PlannerColors.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class ZLabel;

class ZDraggedView : public QWidget {
public:
    // type 0 an open block, 1 a closed one (pale, framed).
    ZDraggedView(const QRect& frame, const QString& hour, const BlockColor& color, int type = 0, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const std::string& actvtId() const { return actvtId_; }
    void setActvtId(const std::string& id) { actvtId_ = id; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int type() const { return type_; }
    const QString& hourText() const { return hourText_; }
    void changeHourLabelWithText(const QString& text);
    void setLocked(bool locked);
    bool locked() const { return locked_; }
    ZLabel* titleLabel() const { return titleLabel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString title_;
    QString hourText_;
    BlockColor color_;
    int type_ = 0;
    int tag_ = 0;
    bool locked_ = false;
    std::string actvtId_;
    QPointer<ZLabel> titleLabel_;

    void layoutTitle();
};
