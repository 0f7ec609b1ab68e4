#pragma once
// The answer popover of the questionnaire table: the options of a yes/no question, or a text view for a
// free-text answer of at most 250 characters (reported when the popover goes).
#include "app/tasks/ZTCRespuestasProtocol.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewController.h"

#include <QPointer>
#include <QStringList>

class ZTCRespuestas : public kit::TableViewController, public kit::TextViewDelegate {
    Q_OBJECT
public:
    static constexpr int kLimite = 250;

    ZTCRespuestas(const QString& tipo, const QStringList& datos, QObject* parent = nullptr);

    QStringList datos() const { return datos_; }
    QString tipo() const { return tipo_; }
    kit::TextView* text() const { return text_; }
    QString comentario() const { return comentario_; }
    ZTCRespuestasProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(ZTCRespuestasProtocol* delegate) { delegate_ = delegate; }
    bool esTexto() const { return tipo_ != QStringLiteral("2"); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override { return true; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath);

    // A deletion always; any other change while the text holds at most 250 characters.
    static bool aceptaCambio(const QString& actual, const QString& reemplazo);
    bool shouldChangeTextInRange(kit::TextView* textView, kit::TextRange range, const QString& text) override;

private:
    QString tipo_;
    QStringList datos_;
    QPointer<kit::TextView> text_;
    QString comentario_;
    kit::Weak<ZTCRespuestasProtocol> delegate_;
};
