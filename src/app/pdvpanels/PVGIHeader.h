#pragma once
// The read-only summary of the general information of a point of sale: its standard address, its two
// responsible managers and the distributors that serve it, drawn from the sections its owner read.
#include "kit/table/TableViewController.h"

#include <QList>
#include <QString>

class PVGIHeader : public kit::TableViewController {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString value;
    };
    struct Section {
        QString title;
        QList<Row> rows;
    };

    PVGIHeader(kit::TableViewStyle style, QList<Section> sections, QObject* parent = nullptr);

    const QList<Section>& sections() const { return sections_; }
    // Draws these sections in place of the ones it had.
    void setSections(QList<Section> sections);
    // The point of sale's sections as stored now; off the main thread.
    static QList<Section> load(const QString& pdvKey);

    void loadView() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QList<Section> sections_;
};
