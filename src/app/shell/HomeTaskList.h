#pragma once
// The home page's task list: the pending tasks. A row opens the task's activity when it has one, else its
// business partner. It loads again when a task is received ("TASK_RECEIVE") and tells its delegate.
#include "SUP_MIRVOTASK.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/ZTareaListDelegate.h"
#include "foundation/ObserverToken.h"
#include "kit/table/TableViewController.h"

class HomeTaskList : public kit::TableViewController, public HomePaneList {
    Q_OBJECT
public:
    explicit HomeTaskList(ZTareaListDelegate* delegate, QObject* parent = nullptr);

    ZTareaListDelegate* delegate() const { return delegate_.get(); }
    const mobile::ObjectList<SUP_MIRVOTASK>& tareas() const { return tareas_; }

    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override { return static_cast<int>(tareas_.size()); }
    void refrescarDatos() override;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void load();

    kit::Weak<ZTareaListDelegate> delegate_;
    mobile::ObjectList<SUP_MIRVOTASK> tareas_;
    foundation::ObserverToken receiveToken_;
};
