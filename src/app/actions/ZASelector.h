/*
 * Holds the texts, the delegate and the form row that the owner sets, and answers the table's
 * questions from them. Because the form row travels with each choice, one delegate can serve
 * several lists.
 */
#pragma once
// A small list of texts that reports the row chosen together with the form row it serves.
#include "app/actions/ZASelectorDelegate.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

class ZASelector : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 30;

    explicit ZASelector(kit::TableViewStyle style, QObject* parent = nullptr);

    const QStringList& elementos() const { return elementos_; }
    // Only stores the texts: a table already on screen needs a reload to show them.
    void setElementos(const QStringList& elementos) { elementos_ = elementos; }
    void setDelegado(ZASelectorDelegate* delegado) { delegado_ = delegado; }
    int fila() const { return fila_; }
    void setFila(int fila) { fila_ = fila; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QStringList elementos_;
    // Held weakly and not owned; it is checked at each tap.
    kit::Weak<ZASelectorDelegate> delegado_;
    // Choices are reported for form row 0 until setFila is called.
    int fila_ = 0;
};
