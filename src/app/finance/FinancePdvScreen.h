#pragma once
// A read-only screen of a point of sale's back-end data, its tables fed by itself: each time it shows, its title
// goes up, the data are read again on a worker and the title gains the point of sale's name once read. Only the
// newest load is shown, and the data are read again when a synchronization of MIRVO ends.
#include "app/common/ScreenModel.h"
#include "app/shell/ZNavegacionAtras.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class FinancePdvScreen : public kit::ViewController,
                         public kit::TableViewDataSource,
                         public kit::TableViewDelegate,
                         public ZNavegacionAtras {
    Q_OBJECT
public:
    QString pdvKey() const { return pdvKey_; }
    // Loads shown so far.
    int loadsDone() const { return loadsDone_; }

    void navigateBack() override;

    void viewDidAppear(bool animated) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return 44; }

protected:
    // `titulo` until the name is read, then `tituloConNombre` followed by the name.
    FinancePdvScreen(const QString& pdvKey, const QString& titulo, const QString& tituloConNombre, QObject* parent);

    // What a load reads, run on a worker with the point of sale's key; it answers what shows the data on the main
    // thread. Asked for on the main thread at each load.
    using Lectura = std::function<std::function<void()>(const std::string& pdvKey)>;
    virtual Lectura lectura() = 0;

private:
    // One load: the point of sale's name and what shows the screen's data.
    struct Leido {
        std::optional<std::string> nombre;
        std::function<void()> mostrar;
    };

    QString pdvKey_;
    QString titulo_;
    QString tituloConNombre_;
    int loadsDone_ = 0;
    ScreenModel<Leido> load_;
};
