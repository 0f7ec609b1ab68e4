#pragma once
// The volume table: the own lines, then the competitor lines, described through the category value lists (each
// list read once per reload, not per row). A tap asks the delegate to edit the line; while the table is
// editing, taps mark lines for deletion instead.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"
#include "mobile/values/Lists.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

class SUP_MIRVOPDV_VOL_POT_COMP;
class SUP_MIRVOPDV_VOL_POT_OWN;

class ZVTDataProtocol : public kit::WeakAnchor {
public:
    virtual void editDataAtPath(int row) = 0;
};

class ZVTData : public kit::TableViewController {
    Q_OBJECT
public:
    ZVTData(mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_OWN> propias, mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_COMP> comp,
            QObject* parent = nullptr);
    ~ZVTData() override;

    void updateData(mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_OWN> propias, mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_COMP> comp);
    const mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_OWN>& propias() const { return propias_; }
    const mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_COMP>& comp() const { return comp_; }
    const std::optional<std::vector<kit::IndexPath>>& selectedPath() const { return selectedPath_; }
    void setSelectedPath(std::optional<std::vector<kit::IndexPath>> paths) { selectedPath_ = std::move(paths); }
    void setDelegate(ZVTDataProtocol* delegate) { delegate_ = delegate; }
    // The six texts of a row, as the table shows them.
    QStringList textos(int row) const;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    struct Categoria {
        QString container, segment, mark, format;
    };
    void cargarCategorias();

    mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_OWN> propias_;
    mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_COMP> comp_;
    std::optional<std::vector<kit::IndexPath>> selectedPath_;
    kit::Weak<ZVTDataProtocol> delegate_;
    std::map<QString, Categoria> own_, material_, format_;
};
