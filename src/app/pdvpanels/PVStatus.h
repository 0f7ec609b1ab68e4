#pragma once
// The status of one point of sale, read-only: registration and leaving dates, reason and activation state. Read off
// the main thread, and again when a synchronization of the main package ends.
#include "app/common/ScreenModel.h"
#include "app/shell/ZPDVGeneric.h"

#include "SUP_MIRVOSTATUS.h"

class PVStatus : public ZPDVGeneric {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Estado de PdV");

    PVStatus(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    // Title and value of each of the four rows (empty values without a record).
    static QList<std::pair<QString, QString>> rows(const SUP_MIRVOSTATUS* status);
    // The rows as last read.
    const QList<std::pair<QString, QString>>& shownRows() const { return rows_.model(); }
    bool loaded() const { return rows_.shown(); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    ScreenModel<QList<std::pair<QString, QString>>> rows_{this, "del estado del PdV", ReadFailure::shown()};
};
