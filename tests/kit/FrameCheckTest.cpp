// The frame check on a split view at 1024x768: rows scrolled past the bottom and texts side by side pass; a
// widget running past the detail pane, a text cut off inside it, texts drawn over each other and text too small
// to read are named.
#include "KitTestSupport.h"
#include "support/TextFitCheck.h"

#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/alert/AlertWidget.h"
#include "kit/controller/Animation.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextField.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewDataSource.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

using testsupport::FrameFault;

// Forty rows, each with a name on the left and a date on the right; a test may add to the first row.
class CheckedRows : public kit::TableViewDataSource, public kit::KeyedDataSource {
public:
    std::function<void(kit::TableViewCell*)> decorateFirst;
    std::function<void(kit::TableViewCell*, int row)> decorateAny;
    int numberOfRowsInSection(kit::TableView*, int) override { return 40; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) override {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1);
        cell->textLabel()->setText(QStringLiteral("Bar Sol %1").arg(ip.row));
        cell->detailTextLabel()->setText(QStringLiteral("12/03/2026"));
        if (ip.row == 0 && decorateFirst) decorateFirst(cell);
        if (decorateAny) decorateAny(cell, ip.row);
        return cell;
    }
    kit::RowKey keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) override {
        return QStringLiteral("Bar Sol %1").arg(ip.row);
    }
};

// The shell's split view; the detail screen holds a list of 300 points whose rows run past its bottom, and free
// space below it where a test puts its widgets.
class FrameCheck : public ::testing::Test {
protected:
    void SetUp() override {
        window_.show();
        auto* split = new kit::SplitViewController;
        detail_ = new kit::ViewController;
        split->setViewControllers(
            {new kit::NavigationController(new kit::ViewController), new kit::NavigationController(detail_)});
        window_.setRootViewController(split);
        kittest::flush();
        table_ = new kit::TableView(QRect(0, 0, detail_->view()->width(), 300), kit::TableViewStyle::Plain, detail_->view());
        kit::Autoresizing::setMask(table_, kit::AutoresizingFlag::FlexibleWidth);
        table_->setDataSource(&rows_);
        table_->show();
    }
    std::vector<FrameFault> check() {
        table_->reloadData();
        kittest::flush();
        kittest::saveScreenshot(&window_, QStringLiteral("frame-check-") +
                                              QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                                  .replace(QLatin1Char('/'), QLatin1Char('-')));
        return testsupport::frameFaults(window_);
    }
    QWidget* detail() { return detail_->view(); }

    kit::Animation::Instant instant_;
    kit::Window window_;
    kit::ViewController* detail_ = nullptr;
    kit::TableView* table_ = nullptr;
    CheckedRows rows_;
};

TEST_F(FrameCheck, RowsScrolledAwayAndTextsSideBySidePass) {
    auto* left = new kit::Label(QStringLiteral("Alerta de visita"), detail());
    left->setGeometry(10, 500, 300, 20);
    // The frames share space, the texts do not.
    auto* date = new kit::Label(QStringLiteral("12/03/2026"), detail());
    date->setTextAlignment(Qt::AlignRight);
    date->setGeometry(200, 500, 300, 20);
    left->show();
    date->show();
    const auto faults = check();
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
}

// A panel slid over the list hides the rows' texts under it when it paints its background; one that does not lets
// them show through its own texts.
TEST_F(FrameCheck, APanelOverTheListHidesItsTextsOnlyWhenItPaintsItsBackground) {
    for (const bool paints : {true, false}) {
        SCOPED_TRACE(paints);
        auto* panel = new QWidget(detail());
        panel->setGeometry(20, 0, 300, 120);
        panel->setAutoFillBackground(paints);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, Qt::white);
        panel->setPalette(palette);
        auto* title = new kit::Label(QStringLiteral("Segmento: Cerveza"), panel);
        title->setGeometry(0, 0, 300, 44);
        panel->show();
        panel->raise();
        const auto faults = check();
        if (paints) {
            EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
        } else {
            ASSERT_FALSE(faults.empty());
            EXPECT_EQ(faults[0].kind, FrameFault::Kind::OverlappingText);
        }
        delete panel;
    }
}

struct FaultCase {
    const char* name;
    std::function<void(QWidget* detail, CheckedRows& rows)> build;
    FrameFault::Kind kind;
    QString named;  // a piece of the offending widget's description
};

class FrameFaults : public FrameCheck, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FrameFaults, AreNamed) {
    GetParam().build(detail(), rows_);
    const auto faults = check();
    ASSERT_EQ(faults.size(), 1u) << testsupport::describeFaults(faults).toStdString();
    EXPECT_EQ(faults[0].kind, GetParam().kind);
    EXPECT_TRUE(faults[0].widget.contains(GetParam().named)) << faults[0].widget.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameFaults,
                         ::testing::Values(
                             // A row's content laid out for the whole window inside the 704-point pane.
                             FaultCase{"RowContentWiderThanThePane",
                                       [](QWidget*, CheckedRows& rows) {
                                           rows.decorateFirst = [](kit::TableViewCell* cell) {
                                               auto* wide = new QWidget(cell->contentView());
                                               wide->setObjectName(QStringLiteral("cabecera"));
                                               wide->setGeometry(0, 0, 1024, 20);
                                           };
                                       },
                                       FrameFault::Kind::OutsidePane, QStringLiteral("'cabecera'")},
                             FaultCase{"ButtonPastTheRightEdge",
                                       [](QWidget* detail, CheckedRows&) {
                                           auto* button = new QPushButton(QStringLiteral("Guardar"), detail);
                                           button->setGeometry(650, 400, 100, 30);
                                           button->show();
                                       },
                                       FrameFault::Kind::OutsidePane, QStringLiteral("\"Guardar\"")},
                             FaultCase{"TextOverADate",
                                       [](QWidget* detail, CheckedRows&) {
                                           auto* text =
                                               new kit::Label(QStringLiteral("Visita pendiente en el punto de venta"), detail);
                                           text->setGeometry(10, 500, 400, 20);
                                           auto* date = new kit::Label(QStringLiteral("12/03/2026"), detail);
                                           date->setGeometry(100, 500, 120, 20);
                                           text->show();
                                           date->show();
                                       },
                                       FrameFault::Kind::OverlappingText, QStringLiteral("Visita pendiente")},
                             // A badge drawn in its own colour over the end of a line hides it, and is named.
                             FaultCase{"BadgeOverTheEndOfALine",
                                       [](QWidget* detail, CheckedRows&) {
                                           auto* line = new kit::Label(QStringLiteral("Frente Reparto Fidelizado"), detail);
                                           line->setFont(kit::Fonts::system(15));
                                           line->setGeometry(15, 500, 270, 35);
                                           auto* badge = new kit::Label(QStringLiteral("C"), detail);
                                           badge->setGeometry(120, 502, 30, 30);
                                           badge->setBackgroundColor(Qt::darkBlue);
                                           line->show();
                                           badge->show();
                                       },
                                       FrameFault::Kind::OverlappingText, QStringLiteral("Frente Reparto")},
                             // A value placed for a wider box: the box cuts it off inside the pane.
                             FaultCase{"ValueCutByItsBox",
                                       [](QWidget* detail, CheckedRows&) {
                                           auto* box = new QWidget(detail);
                                           box->setGeometry(10, 560, 200, 30);
                                           auto* value = new QLabel(QStringLiteral("Distribuciones Hermanos Ruiz"), box);
                                           value->setGeometry(150, 0, 250, 30);
                                           box->show();
                                       },
                                       FrameFault::Kind::CutOffText, QStringLiteral("Distribuciones Hermanos Ruiz")},
                             FaultCase{"TextTooSmallToRead",
                                       [](QWidget* detail, CheckedRows&) {
                                           auto* text =
                                               new kit::Label(QStringLiteral("Información General del Punto de Venta"), detail);
                                           text->setFont(kit::Fonts::system(7));
                                           text->setGeometry(10, 500, 300, 20);
                                           text->show();
                                       },
                                       FrameFault::Kind::UnreadableText, QStringLiteral("Información General")}),
                         [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

// Texts that cannot be read whole: each is named once by the text check, and a text that fits passes.
struct TextCase {
    const char* name;
    std::function<void(QWidget* detail, CheckedRows& rows)> build;
    std::optional<FrameFault::Kind> kind;  // nothing: the screen passes
    QString named;
};

class TextFits : public FrameCheck, public ::testing::WithParamInterface<TextCase> {};

// Nothing when the case builds a sound screen, else the one fault it builds, named.
void expectOnly(const std::vector<FrameFault>& faults, const TextCase& c) {
    if (!c.kind) {
        EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << testsupport::describeFaults(faults).toStdString();
    EXPECT_EQ(faults[0].kind, *c.kind);
    EXPECT_TRUE(faults[0].widget.contains(c.named)) << faults[0].widget.toStdString();
}

TEST_P(TextFits, OnlyTextsThatCannotBeReadWholeAreNamed) {
    GetParam().build(detail(), rows_);
    check();
    expectOnly(testsupport::textFitFaults(window_.rootViewController()), GetParam());
}

kit::Label* labelAt(QWidget* parent, const QString& text, const QRect& frame, int lines = 1) {
    auto* label = new kit::Label(text, parent);
    label->setFont(kit::Fonts::system(17));
    label->setNumberOfLines(lines);
    label->setGeometry(frame);
    label->show();
    return label;
}

void fieldInFirstRow(CheckedRows& rows, const QRect& frame) {
    rows.decorateFirst = [frame](kit::TableViewCell* cell) {
        auto* field = new kit::TextField(cell->contentView());
        field->setFont(kit::Fonts::system(18));
        field->setText(QStringLiteral("Calle Mayor 3"));
        field->setGeometry(frame);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFits,
    ::testing::Values(
        TextCase{"WholeTextsPass",
                 [](QWidget* detail, CheckedRows& rows) {
                     labelAt(detail, QStringLiteral("Frente de Cerveza"), QRect(10, 500, 300, 24));
                     labelAt(detail, QStringLiteral("Una advertencia larga que ocupa dos líneas en su marco"),
                             QRect(10, 540, 300, 50), 0);
                     fieldInFirstRow(rows, QRect(200, 0, 300, 44));
                 },
                 std::nullopt,
                 {}},
        // A table nested in the first row scrolls its own header below the row's bottom.
        TextCase{"ATableInARowScrollsItsOwnTexts",
                 [](QWidget*, CheckedRows& rows) {
                     rows.decorateFirst = [](kit::TableViewCell* cell) {
                         auto* inner = new kit::TableView(QRect(0, 0, 300, 44), kit::TableViewStyle::Plain, cell->contentView());
                         auto* header = new kit::Label(QStringLiteral("Cupo del gestor"), inner->viewport());
                         header->setFont(kit::Fonts::system(17));
                         header->setGeometry(10, 30, 200, 26);
                     };
                 },
                 std::nullopt,
                 {}},
        TextCase{"TruncatedAtTheTail",
                 [](QWidget* detail, CheckedRows&) {
                     labelAt(detail, QStringLiteral("Cond. Pagos y Bloqueos"), QRect(10, 500, 120, 24));
                 },
                 FrameFault::Kind::TextDoesNotFit, QStringLiteral("Cond. Pagos")},
        TextCase{"WrappedLinesCutAtTopAndBottom",
                 [](QWidget* detail, CheckedRows&) {
                     labelAt(detail,
                             QStringLiteral("Este proceso reiniciará los datos de la aplicación y se cerrará al terminar"),
                             QRect(10, 500, 200, 30), 0);
                 },
                 FrameFault::Kind::TextDoesNotFit, QStringLiteral("Este proceso")},
        TextCase{"ButtonTitleCutInTheMiddle",
                 [](QWidget* detail, CheckedRows&) {
                     auto* button = new kit::Button(kit::Button::Type::RoundedRect, detail);
                     button->setTitle(QStringLiteral("Nueva línea"), kit::ControlState::Normal);
                     button->setGeometry(10, 500, 50, 30);
                     button->show();
                 },
                 FrameFault::Kind::TextDoesNotFit, QStringLiteral("Nueva")},
        TextCase{"RowTitleElided",
                 [](QWidget*, CheckedRows& rows) {
                     // Too long for the two lines a row's title may wrap onto.
                     rows.decorateFirst = [](kit::TableViewCell* cell) {
                         cell->textLabel()->setText(
                             QStringLiteral("Rentabilidad del acuerdo comercial del punto de venta en el año, por marca, por "
                                            "familia de producto, por distribuidor y por mes, con su variación sobre el año "
                                            "anterior"));
                     };
                 },
                 FrameFault::Kind::TextDoesNotFit, QStringLiteral("Rentabilidad")},
        TextCase{"FieldBelowItsRow", [](QWidget*, CheckedRows& rows) { fieldInFirstRow(rows, QRect(200, 12, 300, 48)); },
                 FrameFault::Kind::TextOutsideRow, QStringLiteral("TextField")}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

// What a reader meets on sound frames: each fault named once by the reading check, and a sound screen passes.
class ReadingFaults : public FrameCheck, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReadingFaults, OnlyWhatAReaderMeetsIsNamed) {
    GetParam().build(detail(), rows_);
    check();
    expectOnly(testsupport::readingFaults(window_.rootViewController()), GetParam());
}

// A row chosen and another cell still drawn marked (the table lost track of it): two marks where one choice is
// offered are named; the same marks pass where the list offers several, and one mark always passes.
TEST_F(FrameCheck, TwoRowsMarkedInAListOfOneChoiceAreNamed) {
    struct Case {
        const char* what;
        bool several;
        bool strayMark;
        bool named;
    };
    const Case cases[] = {{"one choice, two marks", false, true, true},
                          {"several choices, two marks", true, true, false},
                          {"one choice, one mark", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table_->setAllowsMultipleSelection(c.several);
        check();
        table_->selectRowAtIndexPath(kit::IndexPath::forRow(1, 0), false, kit::TableViewScrollPosition::None);
        if (c.strayMark)
            for (kit::TableViewCell* cell : table_->visibleCells())
                if (table_->indexPathForCell(cell) == std::optional<kit::IndexPath>(kit::IndexPath::forRow(3, 0)))
                    cell->setSelected(true);
        kittest::flush();
        int named = 0;
        for (const FrameFault& f : testsupport::readingFaults(window_.rootViewController()))
            named += f.kind == FrameFault::Kind::RowsMarked;
        EXPECT_EQ(named, c.named ? 1 : 0);
    }
}

// The window is the tablet's screen as it is held: a window turned to landscape under a tablet held upright (as a
// screen that would rather be landscape once turned it) runs past the screen it stands on, and is named.
TEST_F(FrameCheck, AWindowTurnedAwayFromTheWayTheTabletIsHeldIsNamed) {
    using O = kit::InterfaceOrientation;
    struct Restore {
        ~Restore() { kit::Window::setDeviceOrientation(O::LandscapeRight); }
    } restore;
    const struct {
        const char* what;
        O held;
        O shown;
        bool named;
    } cases[] = {{"held upright, shown upright", O::Portrait, O::Portrait, false},
                 {"held upright, turned to landscape", O::Portrait, O::LandscapeRight, true},
                 {"held and shown in landscape", O::LandscapeLeft, O::LandscapeRight, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Window::setDeviceOrientation(c.held);
        kit::Window::setStatusBarOrientation(c.shown);
        kittest::flush();
        int named = 0;
        for (const FrameFault& f : testsupport::readingFaults(window_.rootViewController()))
            named += f.kind == FrameFault::Kind::OutsideWindow;
        EXPECT_EQ(named > 0, c.named);
    }
}

// A figure in each of the first rows, at the same place in each: one column.
void figuresInRows(CheckedRows& rows, const QStringList& texts) {
    rows.decorateAny = [texts](kit::TableViewCell* cell, int row) {
        if (row >= texts.size()) return;
        auto* figure = new kit::Label(texts.at(row), cell->contentView());
        figure->setTextAlignment(Qt::AlignRight);
        figure->setGeometry(400, 10, 100, 24);
    };
}

void buttonAt(QWidget* parent, const QString& title, const QRect& frame) {
    auto* button = new kit::Button(kit::Button::Type::RoundedRect, parent);
    button->setTitle(title, kit::ControlState::Normal);
    button->setGeometry(frame);
    button->show();
}

void pickerFrom(QWidget* view, const QRect& anchor) {
    auto* content = new kit::ViewController;
    content->setPreferredContentSize(QSize(200, 90));
    auto* popover = new kit::PopoverController(content, view);
    popover->presentPopoverFromRect(anchor, view, {}, false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingFaults,
    ::testing::Values(
        TextCase{"SoundFiguresAndWordsPass",
                 [](QWidget* detail, CheckedRows& rows) {
                     labelAt(detail, QStringLiteral("Distribuciones Hermanos Ruiz"), QRect(10, 500, 150, 60), 0);
                     figuresInRows(rows, {QStringLiteral("10.777,76"), QStringLiteral("-2,50"), QStringLiteral("0001000004")});
                     labelAt(detail, QStringLiteral("1.234.567,00"), QRect(200, 500, 200, 60), 0);
                     buttonAt(detail, QStringLiteral("Borrar"), QRect(10, 320, 140, 44));
                     buttonAt(detail, QStringLiteral("Cancelar"), QRect(152, 320, 140, 44));
                 },
                 std::nullopt,
                 {}},
        TextCase{"AFigureWrappedOntoTwoLines",
                 [](QWidget* detail, CheckedRows&) {
                     labelAt(detail, QStringLiteral("123.456.789.012.567.890,00"), QRect(10, 500, 120, 60), 0);
                 },
                 FrameFault::Kind::FigureWrapped, QStringLiteral("123.456")},
        TextCase{"APlainLabelWrappingAFigure",
                 [](QWidget* detail, CheckedRows&) {
                     auto* l = new QLabel(QStringLiteral("28.245,46 €"), detail);
                     l->setWordWrap(true);
                     l->setGeometry(10, 500, 70, 120);
                     l->show();
                 },
                 FrameFault::Kind::FigureWrapped, QStringLiteral("28.245,46")},
        TextCase{"AFieldUnderARowTitleThatTakesItsTaps",
                 [](QWidget* detail, CheckedRows&) {
                     auto* field = new kit::TextField(detail);
                     field->setGeometry(200, 320, 190, 40);
                     field->show();
                     // A plain label takes the taps that land on it; a kit label lets them through.
                     auto* title = new QLabel(QStringLiteral("Nº de unidades solicitadas"), detail);
                     title->setGeometry(10, 320, 300, 40);
                     title->show();
                     auto* through = new kit::Label(QStringLiteral("solicitadas al distribuidor"), detail);
                     through->setGeometry(10, 380, 300, 40);
                     through->show();
                     auto* below = new kit::TextField(detail);
                     below->setGeometry(200, 380, 190, 40);
                     below->show();
                 },
                 FrameFault::Kind::ControlCovered, QStringLiteral("TextField")},
        TextCase{"AButtonUnderAnother",
                 [](QWidget* detail, CheckedRows&) {
                     buttonAt(detail, QStringLiteral("Borrar Selección"), QRect(10, 320, 200, 44));
                     buttonAt(detail, QStringLiteral("Cancelar"), QRect(120, 320, 200, 44));
                 },
                 FrameFault::Kind::ControlCovered, QStringLiteral("Borrar Selecci")},
        TextCase{"AWordBrokenAcrossLines",
                 [](QWidget* detail, CheckedRows&) {
                     labelAt(detail, QStringLiteral("Distribuciones Hermanos"), QRect(10, 500, 60, 120), 0);
                 },
                 FrameFault::Kind::BrokenWord, QStringLiteral("Distribuciones")},
        TextCase{"APlainLabelBreakingAWord",
                 [](QWidget* detail, CheckedRows&) {
                     auto* l = new QLabel(QStringLiteral("Suministros Hosteleros"), detail);
                     l->setWordWrap(true);
                     l->setGeometry(10, 500, 40, 120);
                     l->show();
                 },
                 FrameFault::Kind::BrokenWord, QStringLiteral("Suministros")},
        TextCase{"AFigureWithOtherDecimalsInItsColumn",
                 [](QWidget*, CheckedRows& rows) {
                     figuresInRows(rows, {QStringLiteral("10.777,76"), QStringLiteral("10.777,8")});
                 },
                 FrameFault::Kind::FigureForms, QStringLiteral("10.777,8")},
        TextCase{"NegativesOfOneRowInTwoColours",
                 [](QWidget*, CheckedRows& rows) {
                     rows.decorateAny = [](kit::TableViewCell* cell, int row) {
                         if (row != 0) return;
                         for (int column = 0; column < 2; ++column) {
                             auto* figure = new kit::Label(QStringLiteral("-16,3 %"), cell->contentView());
                             figure->setGeometry(300 + 110 * column, 10, 100, 24);
                             figure->setTextColor(column == 0 ? QColor(Qt::black) : QColor(Qt::red));
                         }
                     };
                 },
                 FrameFault::Kind::FigureForms, QStringLiteral("-16,3 %")},
        TextCase{"APickerBelowTheRowThatOpenedIt",
                 [](QWidget* detail, CheckedRows&) {
                     auto* row = new kit::Button(kit::Button::Type::RoundedRect, detail);
                     row->setTitle(QStringLiteral("Envase"), kit::ControlState::Normal);
                     row->setGeometry(10, 320, 300, 44);
                     row->show();
                     // The list's frame rather than the row's: 250 points tall from the row's top.
                     pickerFrom(detail, QRect(110, 320, 250, 250));
                 },
                 FrameFault::Kind::PickerOffRow, QStringLiteral("PopoverView")},
        TextCase{"APickerOnItsRowPasses",
                 [](QWidget* detail, CheckedRows&) {
                     auto* row = new kit::Button(kit::Button::Type::RoundedRect, detail);
                     row->setTitle(QStringLiteral("Envase"), kit::ControlState::Normal);
                     row->setGeometry(10, 320, 300, 44);
                     row->show();
                     pickerFrom(detail, QRect(110, 320, 250, 44));
                 },
                 std::nullopt,
                 {}}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

// What the window draws, read on its pixels: texts that stand out from what is behind them pass; a dark text on a dark
// box and a list whose rows are one colour all over are named once each.
class DrawnTexts : public FrameCheck, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DrawnTexts, OnlyTextsThatDoNotStandOutAreNamed) {
    GetParam().build(detail(), rows_);
    check();
    expectOnly(testsupport::drawnTextFaults(window_.rootViewController()), GetParam());
}

QWidget* boxAt(QWidget* parent, const QColor& colour, const QRect& frame) {
    auto* box = new QWidget(parent);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setGeometry(frame);
    box->show();
    return box;
}

class RuledGradient : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int y = 0; y < height(); ++y) p.fillRect(0, y, width(), 1, QColor::fromRgb(250 - y / 2, 250 - y / 2, 250 - y / 2));
        for (int y = 2; y < height(); y += 4) p.fillRect(0, y, width(), 1, QColor(160, 160, 164));
    }
};

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnTexts,
    ::testing::Values(
        TextCase{"TextsThatStandOutPass",
                 [](QWidget* detail, CheckedRows&) {
                     labelAt(detail, QStringLiteral("Mis Acciones"), QRect(10, 320, 200, 40));
                     QWidget* dark = boxAt(detail, QColor(64, 64, 64), QRect(10, 400, 300, 60));
                     labelAt(dark, QStringLiteral("Mis Distribuidores"), QRect(10, 10, 250, 40))->setTextColor(Qt::white);
                 },
                 std::nullopt,
                 {}},
        TextCase{"DarkGreenOnDarkGrey",
                 [](QWidget* detail, CheckedRows&) {
                     QWidget* dark = boxAt(detail, QColor(64, 64, 64), QRect(10, 400, 300, 60));
                     labelAt(dark, QStringLiteral("Mis Acciones"), QRect(10, 10, 250, 40))->setTextColor(QColor(32, 85, 39));
                 },
                 FrameFault::Kind::LowContrast, QStringLiteral("Mis Acciones")},
        TextCase{
            "ATextOnAGradientCrossedByLinesPasses",
            [](QWidget* detail, CheckedRows&) {
                // A light gradient, a shade every row or two, ruled by grey lines that one colour each outnumber
                // any shade of the gradient alone: the text lies on the gradient.
                auto* ruled = new RuledGradient(detail);
                ruled->setGeometry(10, 400, 300, 60);
                ruled->show();
                labelAt(ruled, QStringLiteral("Descuento promocional"), QRect(10, 10, 250, 40))->setTextColor(QColor(32, 85, 39));
            },
            std::nullopt,
            {}},
        TextCase{"ATextMostlyCutByWhatHoldsItIsNotRead",
                 [](QWidget* detail, CheckedRows&) {
                     // A row scrolled nearly out of its list shows the top of its text: too little to read.
                     QWidget* dark = boxAt(detail, QColor(64, 64, 64), QRect(10, 400, 300, 60));
                     labelAt(dark, QStringLiteral("Mis Acciones"), QRect(10, 45, 250, 40))->setTextColor(QColor(32, 85, 39));
                 },
                 std::nullopt,
                 {}},
        TextCase{"TextsUnderAnAlertAreNotRead",
                 [](QWidget* detail, CheckedRows&) {
                     QWidget* dark = boxAt(detail, QColor(64, 64, 64), QRect(10, 400, 300, 60));
                     labelAt(dark, QStringLiteral("Mis Acciones"), QRect(10, 10, 250, 40))->setTextColor(QColor(32, 85, 39));
                     auto* alert = new kit::AlertWidget(detail->window());
                     alert->setAlert(kit::AlertView(QStringLiteral("Información"), QStringLiteral("Sin acuerdos")));
                     alert->show();
                 },
                 std::nullopt,
                 {}},
        TextCase{"RowsDrawnAsOneBand",
                 [](QWidget* detail, CheckedRows& rows) {
                     detail->findChild<kit::TableView*>()->setSeparatorColor(kit::Color::clear());
                     rows.decorateAny = [](kit::TableViewCell* cell, int) {
                         cell->setBackgroundColor(Qt::black);
                         kit::setTextColor(cell->textLabel(), Qt::black);
                         kit::setTextColor(cell->detailTextLabel(), Qt::black);
                     };
                 },
                 FrameFault::Kind::SolidBand, QStringLiteral("TableView")}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

// A sheet taller than the window scrolls, and nothing says so: a button below the window's edge is named; the same
// sheet laid out to fit passes.
TEST_F(FrameCheck, ASheetsButtonBelowTheWindowIsNamed) {
    for (const int height : {1290, 700}) {
        SCOPED_TRACE(height);
        auto* sheet = new kit::ViewController;
        sheet->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        sheet->setPreferredContentSize(QSize(500, height));
        buttonAt(sheet->view(), QStringLiteral("Finalizar"), QRect(20, height - 60, 460, 40));
        detail_->presentViewController(sheet, false);
        kittest::flush();
        int named = 0;
        for (const FrameFault& f : testsupport::readingFaults(window_.rootViewController()))
            named += f.kind == FrameFault::Kind::OutsideWindow && f.widget.contains(QStringLiteral("Finalizar"));
        EXPECT_EQ(named, height > window_.height() ? 1 : 0);
        detail_->dismissViewController(false);
        kittest::flush();
    }
}

}  // namespace
