#pragma once
// The installed-base dashboard's page: four titled tables at fixed places (draught installations, other assets,
// preventive and breakdown visits) that show the rows the dashboard hands over, formatted; read-only.
#ifndef Q_MOC_RUN
#include "app/finance/FinanceRules.h"
#endif
#include "app/finance/IBViewDelegate.h"

#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <array>
#include <vector>

namespace kit {
class TableView;
}

class IBView : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    // One shown row: the texts of its columns, left to right.
    using Row = std::vector<QString>;
    enum Section { kIB = 0, kOA = 1, kHVP = 2, kHVA = 3 };
    // What the dashboard reads for the page: its title, the rows of each section and what the order's reasons
    // are chosen from.
    struct Loaded {
        QString title;
        std::array<std::vector<Row>, 4> rows;
        FinanceRules::DatosOrden orden;
    };

    explicit IBView(QObject* parent = nullptr);

    IBViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(IBViewDelegate* delegate) { delegate_ = delegate; }

    const std::vector<Row>& arrayIB() const { return rows_[kIB]; }
    void setRows(Section section, std::vector<Row> rows);
    const std::vector<Row>& rows(Section section) const { return rows_[static_cast<std::size_t>(section)]; }
    kit::TableView* table(Section section);
    void reloadTables();

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return 24; }

protected:
    void loadView() override;

private:
    int sectionOf(kit::TableView* table) const;

    kit::Weak<IBViewDelegate> delegate_;
    std::array<QPointer<kit::TableView>, 4> tables_;
    std::array<std::vector<Row>, 4> rows_;
};
