#pragma once
// A small list for a popover: the objectives or the results of an activity type, one per row; a tap hands the
// code to the delegate.
#include "app/activity/ActivityFormRules.h"
#include "app/activity/ZACDPopOverContainDelegate.h"
#include "kit/table/TableViewController.h"

#include <vector>

class ZACDPopOverContain : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kNoObjetivos = QStringLiteral("No existen objetivos");
    static inline const QString kNoResultados = QStringLiteral("No existen resultados");

    explicit ZACDPopOverContain(kit::TableViewStyle style = kit::TableViewStyle::Plain, QObject* parent = nullptr);

    void setContent(std::vector<FormValueRow> content) { content_ = std::move(content); }
    const std::vector<FormValueRow>& content() const { return content_; }
    void setObj(bool obj) { obj_ = obj; }
    bool obj() const { return obj_; }
    void setDelegate(ZACDPopOverContainDelegate* d) { delegate_ = d; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    std::vector<FormValueRow> content_;
    bool obj_ = false;
    kit::Weak<ZACDPopOverContainDelegate> delegate_;
};
