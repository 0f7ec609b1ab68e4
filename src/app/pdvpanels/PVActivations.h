#pragma once
// The activations (marketing leads) of one point of sale with their period and status; one opens the
// commercial action it belongs to.
#include "app/shell/ZPDVGeneric.h"

#include "SUP_CMKTLEAD.h"

class PVActivations : public ZPDVGeneric {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Activaciones");

    PVActivations(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    const mobile::ObjectList<SUP_CMKTLEAD>& activationsList() const { return activationsList_; }
    const QString& namePdv() const { return namePdv_; }
    // The point of sale's name: its own head, else its server-search head; empty when neither is held.
    static QString getPdvHeadName(const QString& pdvKey);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    mobile::ObjectList<SUP_CMKTLEAD> activationsList_;
    QString namePdv_;
};
