#pragma once
// The origins of one point of sale, read-only: one section per origin with its name, code and last movement,
// newest movement first; an origin that is an active customer of the point of sale is marked in its title. Read off
// the main thread, and again when a synchronization of the main or the clients' package ends.
#include "app/common/ScreenModel.h"
#include "app/pdvpanels/PVOriginEntries.h"
#include "app/shell/ZPDVGeneric.h"

class PVOrigin : public ZPDVGeneric {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Orígenes");

    PVOrigin(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    const QList<OriginEntry>& originParseList() const { return read_.model().origins; }
    bool loaded() const { return read_.shown(); }
    bool isActive(int section) const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    struct Origins {
        QList<OriginEntry> origins;
        QStringList activeCodes;  // the point of sale's active customers, as origins name them

        static Origins read(const std::string& pdvKey);
    };
    ScreenModel<Origins> read_{this, "de los orígenes", ReadFailure::shown()};
};
