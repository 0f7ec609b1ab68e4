#pragma once
// The finished activities of a partner over the four calendar months before the current one, one section per
// month, oldest first; an activity opens read-only in the activity detail. Read off the main thread, and again when
// a synchronization of the main package ends.
#include "app/common/ScreenModel.h"
#include "app/pdvpanels/PVActivityMonth.h"
#include "app/shell/ZPDVGeneric.h"
#include "mobile/query/Query.h"
#include "mobile/values/Date.h"

#include <string>

class PVActivityHistory : public ZPDVGeneric {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Historial");

    using Item = PVActivityMonth::Item;
    using MonthItems = PVActivityMonth;

    PVActivityHistory(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    // The partner's finished activities of each month of `today`'s history: closed ones first, then the open
    // ones finished on the device.
    static QList<MonthItems> createContentArray(const QString& pdvKey, int year, int month);
    // What the history reads of each table for the partner over [first, last]: the statements it runs.
    static mobile::Query closedQuery(const std::string& pdvKey, const mobile::Date& first, const mobile::Date& last);
    static mobile::Query finishedOpenQuery(const std::string& pdvKey, const mobile::Date& first, const mobile::Date& last);
    const QList<MonthItems>& meses() const { return meses_.model(); }
    bool loaded() const { return meses_.shown(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    ScreenModel<QList<MonthItems>> meses_{this, "del historial", ReadFailure::shown()};
};
