// The songs explore view on the million-song catalogue, measured in its real window: the list
// ordered by a click on a column's header — a column a key of the file leads by (Artist, Title)
// and columns no key serves (Time, Style, BPM, whose key leaves out the songs without one) — and a
// page of scrolling in such an order.
//
//   cmake --build build --target kvx98_explore_bench && build/kvx98_explore_bench
//
// XploreSongs runs as in the program, on a program thread of its own; each benchmark clicks or
// presses a key as a user does and times until the view has shown the page and waits again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "bench/window_driving.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"

namespace {

using bench::idle;

QWidget* view = nullptr;
QTableView* list = nullptr;

const char* const kHeaders[] = {"Artist", "Title", "Time", "Style", "BPM"};

int sectionOf(const QString& header) {
  for (int c = 0; c < list->model()->columnCount(); ++c) {
    QString text = list->model()->headerData(c, Qt::Horizontal).toString();
    if (text.startsWith('>') || text.startsWith('<')) text = text.mid(1);
    if (text == header) return c;
  }
  return -1;
}

void clickHeader(const QString& header) {
  const int c = sectionOf(header);
  list->scrollTo(list->model()->index(0, c));
  QHeaderView* bar = list->horizontalHeader();
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(bar->sectionViewportPosition(c) + bar->sectionSize(c) / 2, bar->height() / 2));
  idle();
}

// Each click reverses the order, so every round reads the first page of a new order.
void BM_OrderByHeader(benchmark::State& state) {
  const QString header = kHeaders[state.range(0)];
  for (auto _ : state)
    clickHeader(header);
  state.SetLabel(header.toStdString());
  if (list->model()->rowCount() == 0) state.SkipWithError("empty page");
}
BENCHMARK(BM_OrderByHeader)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
  const QString header = kHeaders[state.range(0)];
  clickHeader(header);
  list->setFocus();
  for (auto _ : state) {
    QTest::keyClick(list, Qt::Key_PageDown);
    idle();
  }
  state.SetLabel(header.toStdString());
}
BENCHMARK(BM_PageDown)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  rt::start(XploreSongs);
  view = bench::waitForWindow("Songs - ");
  list = view->findChild<QTableView*>();
  std::printf("%s, page: %d rows\n", qPrintable(view->windowTitle()), list->model()->rowCount());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  view->close();
  idle();
  return 0;
}
