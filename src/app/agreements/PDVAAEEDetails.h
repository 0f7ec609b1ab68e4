#pragma once
// The form sheet listing the conditions of one special agreement by material, in the order given.
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

namespace kit {
class Button;
class Label;
class TableView;
}  // namespace kit

class PDVAAEEDetails : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    PDVAAEEDetails(std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> header, mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> data,
                   QObject* parent = nullptr);

    const std::shared_ptr<SUP_MIRVOPDV_AAEE_DW>& cabecera() const { return cabecera_; }
    const mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW>& lstAAEEDetailData() const { return data_; }
    kit::TableView* detailTableView() const { return table_; }
    kit::Label* titleTop() const { return titleTop_; }
    kit::Label* titleBottom() const { return titleBottom_; }
    kit::Label* lbAcuerdo() const { return lbAcuerdo_; }
    kit::Label* lbFechasValidez() const { return lbFechasValidez_; }
    kit::Button* closeButton() const { return close_; }

    void closeModal();

    // The texts of a condition's five columns; the quantity with `byValueDecimals` decimals.
    static QStringList columns(const SUP_MIRVOPDV_COMM_TERMS_AAEE_DW& c, int byValueDecimals = 0);
    // The decimals the quantity column needs so that every row writes it in one form, none cut.
    static int byValueDecimals(const mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW>& rows);

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> cabecera_;
    mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> data_;
    kit::TableView* table_ = nullptr;
    kit::Label *titleTop_ = nullptr, *titleBottom_ = nullptr, *lbAcuerdo_ = nullptr, *lbFechasValidez_ = nullptr;
    kit::Button* close_ = nullptr;
};
