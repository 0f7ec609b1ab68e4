#pragma once
// The sheet in which the representative marks the objectives of a new activity: the type's objective value
// list by category, one small table per category in two columns. Every mark goes to the form at once.
#include "app/activity/ZSeleccionObjetivo.h"
#include "kit/controller/ViewController.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kit {
class TableView;
}

class ZObjectiveSelector : public kit::ViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public kit::KeyedDataSource {
    Q_OBJECT
public:
    using Entry = std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>;
    struct Category {
        QString title;
        std::vector<Entry> elements;
    };
    static constexpr int kFirstTag = 75601;

    // The sheet over the objectives `read` found, grouped by their category.
    explicit ZObjectiveSelector(const std::vector<Entry>& all, QObject* parent = nullptr);
    // The objective value list of an activity type; reads the package, so off the main thread.
    static std::vector<Entry> read(const std::string& actvtType);

    const std::vector<Category>& categs() const { return categs_; }
    const QList<QPointer<kit::TableView>>& controllers() const { return controllers_; }
    void setDelegate(ZSeleccionObjetivo* delegate) { delegate_ = delegate; }

    static QStringList createTitles(const std::vector<Entry>& entries);
    static Category createCompDataForCateg(const QString& title, const std::vector<Entry>& entries);
    const std::vector<Entry>* getDataForTableView(kit::TableView* table) const;
    static bool objectiveIsEqualTo(const Entry& a, const Entry& b);
    // Where category table i goes, given the heights of the tables before it.
    static QRect frameForTable(int index, const std::vector<int>& heights);
    static int heightForTable(std::size_t entries);
    static QString capitalized(const QString& title);
    void cancelSelection();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void createTitleBar();
    void createContainerView();
    void createFormTableView();

    std::vector<Category> categs_;
    QList<QPointer<kit::TableView>> controllers_;
    kit::Weak<ZSeleccionObjetivo> delegate_;
    QPointer<QWidget> built_;
};
