#pragma once
// What the planner asks of the weekly agenda that holds it.
#include "app/agenda/PlannerStore.h"
#include "kit/controller/WeakAnchor.h"

#include <QPoint>
#include <QString>

class QWidget;

class ZDropCalendarDelegate : public kit::WeakAnchor {
public:
    virtual void setPendientesText(const QString& text) = 0;
    // A block was tapped.
    virtual void showPopOverControllerInPoint(const QPoint& point, const WeekEntry& entry, int tag) = 0;
    // A pending row was tapped twice: where its visit would go.
    virtual void showPopOverPendientesInPoint(const QPoint& point, const PendingItem& item, int tag) = 0;
    virtual bool isNextAction() const = 0;
    virtual void createCountLabels(long pending, long closed) = 0;
    // The changed pending list, kept for the next week's planner.
    virtual void updateSrcData(const std::vector<PendingItem>& items) = 0;
    // The view whose coordinates drags and popover points use.
    virtual QWidget* getDelegateView() = 0;
};
