#pragma once
// The sales jump menu of a point of sale: monthly sales, daily sales, profit and loss. The monthly sales do not
// apply to a point of sale of typology 2.
#include "app/dashboards/InformacionDeVentasDelegate.h"
#include "app/dashboards/InformacionDeVentasMenu.h"

class InformacionDeVentasViewController : public InformacionDeVentasMenu {
    Q_OBJECT
public:
    InformacionDeVentasViewController();

    InformacionDeVentasDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(InformacionDeVentasDelegate* delegate) { delegate_ = delegate; }
    bool optionDisabled(int row) const override;

protected:
    void report(int row) override;

private:
    kit::Weak<InformacionDeVentasDelegate> delegate_;
};
