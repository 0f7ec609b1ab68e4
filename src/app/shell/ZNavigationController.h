#pragma once
// The entries the history list shows, oldest first. Its own editing keeps at most five entries; the list's
// owner replaces the whole list with the stored history before each showing.
#include "app/settings/NavigationHistory.h"

#include <QList>

class ZNavigationController {
public:
    static constexpr int kMaxEntries = 5;

    const QList<ScreenDescriptor>& viewControllers() const { return viewControllers_; }
    void setViewControllers(const QList<ScreenDescriptor>& entries) { viewControllers_ = entries; }

    // Drops the oldest entries first when five are held.
    void addViewController(const ScreenDescriptor& entry);
    // Keeps the second to the fifth entries.
    void deleteFirstViewController();
    void removeViewController();
    int countOfViewControllers() const { return static_cast<int>(viewControllers_.size()); }

private:
    QList<ScreenDescriptor> viewControllers_;
};
