#pragma once
// The totals panel under the volume table: a "Totales" bar with a button that collapses and expands it, and
// one or three total rows with the texts the screen has formatted.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

#include <vector>

namespace kit {
class Button;
}

class ZVPTotalsProtocol : public kit::WeakAnchor {
public:
    // True when the panel has just collapsed.
    virtual void changeViewSize(bool collapsed) = 0;
};

class ZVPTotals : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Totales");
    static inline const QString kOcultar = QStringLiteral("Ocultar");
    static inline const QString kMostrar = QStringLiteral("Mostrar");

    explicit ZVPTotals(QStringList datos, QObject* parent = nullptr);

    void updateTotals(const QStringList& datos);
    const QStringList& data() const { return data_; }
    bool isOpen() const { return isOpen_; }
    void changeSize();
    void setDelegate(ZVPTotalsProtocol* delegate) { delegate_ = delegate; }
    kit::Button* rightButton() const { return rightButton_; }
    // Title and value of a row, as shown.
    // Three totals (own, competitors', all) or the one of all, as the data came.
    enum class Total { Propias, Competencia, Litros };
    std::vector<Total> totales() const;
    std::pair<QString, QString> fila(int row) const;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QStringList data_;
    bool isOpen_ = false;
    kit::Button* rightButton_ = nullptr;
    kit::Weak<ZVPTotalsProtocol> delegate_;
};
