#pragma once
// A small jump menu shown bare in a popover: one plain section of options, sized to its widest option. The two
// menus of a point of sale's sales information derive from it.
#include "kit/table/TableViewController.h"

#include <QStringList>

class InformacionDeVentasMenu : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAltoFilaPorDefecto = 44;

    const QStringList& optionsNames() const { return optionsNames_; }
    // The option is greyed and a tap on it is ignored.
    virtual bool optionDisabled(int row) const {
        (void)row;
        return false;
    }

    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    explicit InformacionDeVentasMenu(QStringList options);
    virtual void report(int row) = 0;

private:
    QStringList optionsNames_;
};
