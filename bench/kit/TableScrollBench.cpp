// Scrolling a 10,000-row table from top to bottom as a finger would (a few points per frame): how many
// cells the table builds, how many times it asks for a cell, and how long a scroll step takes. And a picture of
// a window showing the table, with plain cells and with a framed thumbnail in each, which should cost about the
// same.
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "kit/controls/ImageView.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {
namespace FILE_LOCAL {

class LongList : public kit::TableViewDataSource {
public:
    LongList(int rows, bool framed = false) : rows_(rows), framed_(framed) {}
    int requests = 0;

    int numberOfRowsInSection(kit::TableView*, int) override { return rows_; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) override {
        ++requests;
        kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell) {
            cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Row"));
            if (framed_) {
                QImage thumbnail(36, 36, QImage::Format_RGB32);
                thumbnail.fill(QColor(200, 120, 40));
                auto* picture = new kit::ImageView(thumbnail, cell->contentView());
                picture->setGeometry(270, 4, 36, 36);
                kit::LayerStyle::of(picture)->setBorder(0.8, QColor(170, 170, 170));
            }
        }
        cell->textLabel()->setText(QStringLiteral("Punto de venta %1").arg(ip.row));
        cell->detailTextLabel()->setText(QStringLiteral("Calle Mayor %1, Madrid").arg(ip.row % 200));
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }

private:
    int rows_;
    bool framed_;
};

void scrollEndToEnd(benchmark::State& state) {
    const int rows = int(state.range(0));
    const int step = int(state.range(1));
    kit::Animation::Instant instant;
    int created = 0, requests = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LongList list(rows);
        kit::TableView table(QRect(0, 0, 320, 748), kit::TableViewStyle::Plain);
        table.setDataSource(&list);
        table.show();
        state.ResumeTiming();
        steps = 0;
        for (int y = 0; y <= table.contentSize().height(); y += step, ++steps) {
            table.setContentOffset(QPoint(0, y));
            // Paint what a frame would show.
            table.viewport()->repaint();
        }
        created = table.createdCellCount();
        requests = list.requests;
    }
    state.counters["cells_created"] = created;
    state.counters["cell_requests"] = requests;
    state.counters["steps"] = steps;
    state.counters["step_time"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(scrollEndToEnd)->Args({10000, 12})->Unit(benchmark::kMillisecond)->Iterations(1);

void reloadLongList(benchmark::State& state) {
    LongList list(int(state.range(0)));
    kit::TableView table(QRect(0, 0, 320, 748), kit::TableViewStyle::Plain);
    table.setDataSource(&list);
    table.show();
    for (auto _ : state) table.reloadData();
    state.counters["cells_created"] = table.createdCellCount();
}

BENCHMARK(reloadLongList)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Argument 1: a framed thumbnail in every cell. The window holds other, hidden screens, as the application's does.
void grabWindowWithTable(benchmark::State& state) {
    LongList list(100, state.range(0) != 0);
    QWidget window;
    window.resize(1024, 748);
    for (int i = 0; i < 2000; ++i) (new QWidget(&window))->hide();
    auto* table = new kit::TableView(QRect(0, 0, 320, 748), kit::TableViewStyle::Plain);
    table->setParent(&window);
    table->setDataSource(&list);
    window.show();
    table->show();
    for (auto _ : state) benchmark::DoNotOptimize(window.grab());
}

BENCHMARK(grabWindowWithTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) { return benchsupport::runWidgetBenchmarks(argc, argv); }
