// Scrolling a 10,000-row table from top to bottom as a finger would (a few points per frame): how many
// cells the table builds, how many times it asks for a cell, and how long a scroll step takes.
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {

class LongList : public kit::TableViewDataSource {
public:
    explicit LongList(int rows) : rows_(rows) {}
    int requests = 0;

    int numberOfRowsInSection(kit::TableView*, int) override { return rows_; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) override {
        ++requests;
        kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Row"));
        cell->textLabel()->setText(QStringLiteral("Punto de venta %1").arg(ip.row));
        cell->detailTextLabel()->setText(QStringLiteral("Calle Mayor %1, Madrid").arg(ip.row % 200));
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }

private:
    int rows_;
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

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWidgetBenchmarks(argc, argv); }
