/*
 * Keeps one questionnaire run in a single view controller that also serves as data source and
 * delegate for its own question table. The position in the question store and the two optional
 * results are plain members, while the widgets and the delegate are held through references that
 * do not own them. Those references can be null, so code that touches the table, a button or the
 * delegate has to check them first.
 */
#pragma once
// The establishment-type simulator: a modal questionnaire of yes/no questions that ends in a proposed
// establishment type and image level, reported to its delegate when it is closed.
#include "app/segmentation/PVQuestionStore.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/Button.h"
#include "kit/controls/ProgressView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>

// Derives from kit::WeakAnchor so that kit::Weak can hold the receiver; the simulator does not
// keep it alive.
class PVSegmSimulationProtocol : public kit::WeakAnchor {
public:
    // Either value may be absent (nothing to change); an empty one clears.
    virtual void setTypeSeg(const std::optional<QString>& type, const std::optional<QString>& image) = 0;
};

class PVSegmSimulation : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kSi = QStringLiteral("SI");
    static inline const QString kNo = QStringLiteral("NO");
    static inline const QString kCaro = QStringLiteral("CARO");
    static inline const QString kBarato = QStringLiteral("BARATO");
    // The text here is "NORMAL" although the constant is named kOtro, so compare with the constant
    // and not with a literal guessed from its name.
    static inline const QString kOtro = QStringLiteral("NORMAL");
    static inline const QString kCerrar = QStringLiteral("Cerrar");

    explicit PVSegmSimulation(QObject* parent = nullptr);
    ~PVSegmSimulation() override;

    void setDelegate(PVSegmSimulationProtocol* delegate) { delegate_ = delegate; }
    int indexQuestion() const { return indexQuestion_; }
    const std::optional<QString>& type() const { return type_; }
    const std::optional<QString>& image() const { return image_; }
    // Null before the widget is assigned and again after it is destroyed, as with the other widget
    // getters below, since each reads a QPointer.
    kit::TableView* questionTable() const { return questionTable_; }
    kit::Button* yesButton() const { return yesButton_; }
    kit::Button* noButton() const { return noButton_; }
    kit::Button* otherButton() const { return otherButton_; }
    kit::Button* closeButton() const { return closeButton_; }
    kit::ProgressView* progress() const { return progress_; }
    // The text the question cell shows now.
    QString shownText() const;

    void setStyle();
    void setButtons(const PVQuestionSimulation& node);
    void setCellFieldTitle(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    void selectYes();
    void selectNo();
    void selectOther();
    void closeModal();

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override { return true; }

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;

private:
    void answer(bool yes);
    void showOutcome(const std::optional<QString>& text);

    int indexQuestion_ = 0;
    PVQuestionStore questionStore_;
    // Starts without a value, which differs from an empty text: setTypeSeg() takes the first as no
    // change and the second as a clearing.
    std::optional<QString> type_;
    std::optional<QString> image_;
    kit::Weak<PVSegmSimulationProtocol> delegate_;
    // A QPointer never deletes its widget, so ownership has to lie elsewhere, as with a Qt parent.
    QPointer<kit::TableView> questionTable_;
    QPointer<kit::TableViewCell> cellView_;
    QPointer<kit::Button> yesButton_;
    QPointer<kit::Button> noButton_;
    QPointer<kit::Button> otherButton_;
    QPointer<kit::Button> closeButton_;
    QPointer<kit::ProgressView> progress_;
};
