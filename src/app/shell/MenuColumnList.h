#pragma once
// A list that fills the menu column and opens its choices in the detail column: its own steps in the menu column
// (leave it, tell whether it tops it, pop what lies over it), the history list's answers (the first entry returns
// both columns to their roots) and the return of both columns to their roots when it leaves for a detail.
#include "app/shell/ZNavViewControllerDelegate.h"
#include "kit/controller/ViewController.h"

#include <cstdint>

class QWidget;

namespace kit {
class NavigationController;
}

class MenuColumnList : public kit::ViewController, public ZNavViewControllerDelegate {
    Q_OBJECT
public:
    explicit MenuColumnList(QObject* parent = nullptr);
    ~MenuColumnList() override;

    bool poped() const { return poped_; }

    // The history list: a jump to the first entry or a closing returns both columns to their roots.
    void navigateToIndex(std::int64_t index) override;
    void closeView() override;

    // A letter section's header: the title in white on the list's green.
    static QWidget* sectionHeader(const QString& title);

protected:
    // The detail column the list opens its choices in; none for a popover copy.
    virtual kit::NavigationController* detailColumn() const = 0;

    // Leaves the menu column; once covered, it leaves as soon as it is uncovered.
    void leaveMenuColumn();
    // Whether the list is the top screen of its column.
    bool topsMenuColumn() const;
    // The list itself while it tops its column, else nothing.
    kit::ViewController* selfWhileTop();
    // Pops the screen over the list.
    void popOverList();
    // On screen again after a leaving that came while it was covered: it leaves on the next turn.
    void leaveIfClosedWhileCovered();
    // Both columns back to their roots; the menu column, taking the list away right now, on the next turn.
    void popBothColumnsToRoot();
    // Dismisses what the list presents.
    void dismissModal();

    bool poped_ = false;
};
