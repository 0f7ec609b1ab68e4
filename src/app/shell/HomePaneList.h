#pragma once
// What the home pane needs of each of its three lists (alerts, tasks, notices): the screen it places in its
// view, the number its tab badge shows, and a new query with a reload.
#include <functional>
#include <utility>

namespace kit {
class ViewController;
}

class HomePaneList {
public:
    virtual ~HomePaneList() = default;
    // The list's screen, placed in the home pane's view. The home pane owns the list; deleting the list deletes
    // its screen.
    virtual kit::ViewController* viewController() = 0;
    // The number the tab's badge shows, from the rows as last loaded.
    virtual int contadorElementos() = 0;
    // Loads the rows again and reloads the table.
    virtual void refrescarDatos() = 0;

    // Told whenever the rows were loaded again, so that the badge follows a notice read in its detail at once.
    void setReloaded(std::function<void()> reloaded) { reloaded_ = std::move(reloaded); }

protected:
    void reloaded() const {
        if (reloaded_) reloaded_();
    }

private:
    std::function<void()> reloaded_;
};
