#pragma once
// The activations (marketing leads) of one point of sale with their period and status; one opens the
// commercial action it belongs to. Read off the main thread, and again in place when a synchronization of the marketing
// or the main package ends.
#include "app/common/ScreenModel.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/table/KeyedDataSource.h"

#include <QList>
#include <QString>

class PVActivations : public ZPDVGeneric, public kit::KeyedDataSource {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Activaciones");

    PVActivations(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    // One activation as its row draws it.
    struct Activation {
        QString id;
        QString desc;
        QString period;
        QString status;  // the status's description, empty when the status is unknown
        QString action;  // the commercial action it belongs to
        kit::StoredRow stored;
    };
    struct Activations {
        QList<Activation> activations;
        QString namePdv;

        static Activations read(const QString& pdvKey);
    };

    const QList<Activation>& activationsList() const { return read_.model().activations; }
    const QString& namePdv() const { return read_.model().namePdv; }
    bool loaded() const { return read_.shown(); }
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
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    ScreenModel<Activations> read_{this, "de las activaciones del PdV", ReadFailure::shown()};
};
