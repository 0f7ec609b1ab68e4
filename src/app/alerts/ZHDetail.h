#pragma once
// The alert detail's header table: priority, title, dates, main manager, status (and for an expiry alert the
// commitment date, which can be set or cleared, and the last amortisation), then the comment. It keeps the
// edited comment and the commitment-date change and hands them to its owner when the detail goes. It draws what
// its owner read; a tap reads nothing.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/alerts/AlertDetailModel.h"
#include "app/alerts/AlertHeaderFacts.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/ZHDetailProtocol.h"
#include "app/common/RowOrder.h"
#include "app/common/ZPickerViewController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

class ZHDetail : public kit::TableViewController, public ZPickerViewDelegate, public kit::TextViewDelegate {
    Q_OBJECT
public:
    using HeaderRow = AlertRules::HeaderRow;
    // The alert's information, then its comment.
    enum class Section { Informacion, Comentario };
    static constexpr std::array kSections{Section::Informacion, Section::Comentario};
    // Where the rows that open something stand in the information (the same with or without an expiry).
    static constexpr int kDateRow = rows::indexOf(AlertRules::kHeaderRows, HeaderRow::Fecha);
    static constexpr int kManagerRow = rows::indexOf(AlertRules::kHeaderRows, HeaderRow::Gestor);
    static_assert(rows::indexOf(AlertRules::kExpiryHeaderRows, HeaderRow::Fecha) == kDateRow &&
                  rows::indexOf(AlertRules::kExpiryHeaderRows, HeaderRow::Gestor) == kManagerRow);

    ZHDetail(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert, QObject* parent = nullptr);

    void setDelegate(ZHDetailProtocol* delegate) { delegate_ = delegate; }
    const std::shared_ptr<SUP_MIRVOALERT_ACTIVE>& alert() const { return alert_; }
    QString sComment() const { return sComment_; }
    // The comment was typed into and differs from the one read.
    bool isModify() const { return isModify_ && sComment_ != readComment_; }
    void setIsModify(bool v) { isModify_ = v; }
    bool isModifyFVenc() const { return isModifyFVenc_; }
    void setIsModifyFVenc(bool v) { isModifyFVenc_ = v; }
    kit::PopoverController* popOver() const { return popOver_; }
    kit::TextView* commentView() const { return comment_; }

    // What the header shows beside the alert's fields is read (and drawn).
    bool loaded() const { return loaded_; }
    // The alert as it is stored now, with what the header shows beside its fields: its rows are drawn again, and
    // its comment unless the user is editing it. A read without an alert changes nothing.
    void show(const AlertDetailModel& model);
    std::optional<QString> getUltimaAmortizacion();
    void showPopOverDate(const QRect& rect);
    void changeDate(const QDateTime& date) override;
    void cleanFechaCompromiso();
    void showResponInFrame(const QRect& rect);
    // The owner's detail is going: the edited comment, then the commitment-date change.
    void reportChanges();
    QString valueOfRow(HeaderRow row);
    std::optional<HeaderRow> rowAt(const kit::IndexPath& indexPath);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override {
        Q_UNUSED(table);
        return rows::count(kSections);
    }
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // The row's arrow does what a tap on the row does.
    void accessoryButtonTappedForRowWithIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void textViewDidChange(kit::TextView* textView) override;

private:
    bool editable();
    bool expiry();
    QString labelOfRow(HeaderRow row);

    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert_;
    QString sComment_;
    QString readComment_;  // the comment as the last read found it
    bool isModify_ = false;
    bool isModifyFVenc_ = false;
    kit::Weak<ZHDetailProtocol> delegate_;
    QPointer<kit::PopoverController> popOver_;
    QPointer<kit::TextView> comment_;
    AlertHeaderFacts facts_;
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE> responsibles_;
    bool loaded_ = false;
};
