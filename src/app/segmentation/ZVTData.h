#pragma once
// The volume table: the own lines, then the competitor lines, with the category texts their model carries. A
// tap asks the delegate to edit the line; while the table is editing, taps mark lines for deletion instead.
#include "app/segmentation/VolumePotentialModel.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class ZVTDataProtocol : public kit::WeakAnchor {
public:
    virtual void editDataAtPath(int row) = 0;
};

class ZVTData : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    using Lines = std::vector<VolumePotentialModel::Line>;
    // A line as the store names it: own and competitor keys are apart.
    using LineKey = std::pair<VolumePotentialModel::Kind, std::int64_t>;
    ZVTData(Lines propias, Lines comp, QObject* parent = nullptr);
    ~ZVTData() override;

    // New lines drawn in place: the marks and the selection stay on their lines (a line gone takes its mark), and
    // the scroll place stays.
    void updateData(Lines propias, Lines comp);
    std::optional<LineKey> keyAt(int row) const;
    // The row a line is drawn at, or -1.
    int rowOf(const LineKey& key) const;
    // The marked lines, in the order they were marked.
    std::vector<LineKey> markedLines();
    // The lines drawn now of these row keys (as the table names them), in that order.
    std::vector<LineKey> linesOf(const QStringList& keys);
    const Lines& propias() const { return propias_; }
    const Lines& comp() const { return comp_; }
    void setDelegate(ZVTDataProtocol* delegate) { delegate_ = delegate; }
    // The six texts of a row, as the table shows them.
    QStringList textos(int row) const;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    Lines propias_;
    Lines comp_;
    kit::Weak<ZVTDataProtocol> delegate_;
};
