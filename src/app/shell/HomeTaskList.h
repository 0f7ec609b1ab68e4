#pragma once
// The home page's task list: the pending tasks. A row opens the task's activity when it has one, else its
// business partner. It loads again when a task is received ("TASK_RECEIVE") and tells its delegate.
#include "app/common/ScreenModel.h"
#include "app/shell/HomeListCells.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/ZTareaListDelegate.h"
#include "foundation/ObserverToken.h"
#include "kit/table/TableViewController.h"

#include <vector>

class HomeTaskList : public kit::TableViewController, public HomePaneList {
    Q_OBJECT
public:
    explicit HomeTaskList(ZTareaListDelegate* delegate, QObject* parent = nullptr);

    ZTareaListDelegate* delegate() const { return delegate_.get(); }
    const std::vector<HomeListRow>& tareas() const { return model_.model(); }

    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override { return static_cast<int>(model_.model().size()); }
    void refrescarDatos() override { model_.load(&HomeTaskList::read); }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    static std::vector<HomeListRow> read();

    kit::Weak<ZTareaListDelegate> delegate_;
    ScreenModel<std::vector<HomeListRow>> model_{this, "de las tareas", ReadFailure::shown()};
    bool tellReceived_ = false;  // a received task is told to the delegate once its read has landed
    foundation::ObserverToken receiveToken_;
};
