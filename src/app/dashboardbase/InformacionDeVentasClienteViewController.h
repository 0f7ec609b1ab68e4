#pragma once
// The client jump menu of a point of sale: client information, non-beer fronts and segmentation, sales by client,
// and the back end's financial situation and commercial conditions of the client.
#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "app/dashboardbase/InformacionDeVentasMenu.h"

class InformacionDeVentasClienteViewController : public InformacionDeVentasMenu {
    Q_OBJECT
public:
    InformacionDeVentasClienteViewController();

    InformacionDeVentasClienteDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(InformacionDeVentasClienteDelegate* delegate) { delegate_ = delegate; }

protected:
    void report(int row) override;

private:
    kit::Weak<InformacionDeVentasClienteDelegate> delegate_;
};
