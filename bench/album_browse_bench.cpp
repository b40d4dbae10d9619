// The albums browse on the catalogue of 80,000 albums, measured in its real windows: the first page
// of every tab, a page of scrolling and a locator keystroke.
//
//   cmake --build build --target kvx98_album_browse_bench && build/kvx98_album_browse_bench
//
// Two browses are open, as a user may have them: one whose thread has chosen a category through
// "Select Cate&gory", and one whose thread has none, so that its category tabs list the albums
// without a category (read along the album and artist keys, as the category keys leave them out).
// A last benchmark reads such an order directly when no album at all matches, the most such a
// page can cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "albums/albums.h"
#include "bench/window_driving.h"
#include "platform/files/view.h"
#include "platform/runtime/threads.h"
#include "storage/file_access.h"
#include "storage/records.h"

namespace {

using bench::idle;

struct Browse {
  QWidget* window = nullptr;
  QTabWidget* sheet = nullptr;
  QTableView* list = nullptr;
  const char* category = "";
};
Browse browses[2];  // 0: a category chosen; 1: none

std::vector<QWidget*> albumWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith("Albums - ")) out.push_back(w);
  return out;
}

Browse openBrowse(const char* category) {
  const std::vector<QWidget*> before = albumWindows();
  rt::start(BrowseAlbums);
  Browse b;
  b.category = category;
  while (!b.window) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    for (QWidget* w : albumWindows())
      if (std::find(before.begin(), before.end(), w) == before.end()) b.window = w;
  }
  idle();
  b.sheet = b.window->findChild<QTabWidget*>();
  b.list = b.window->findChild<QTableView*>();
  return b;
}

void showTab(const Browse& b, int index) {
  b.sheet->setCurrentIndex(index);
  idle();
}

void label(benchmark::State& state, const Browse& b, int tab) {
  state.SetLabel(
      (b.sheet->tabText(tab).trimmed() + (tab >= 3 ? QString(", ") + b.category : QString())).toStdString());
  if (b.list->model()->rowCount() == 0) state.SkipWithError("empty page");
}

// The arguments of a benchmark of the tabs: the browse (0: a category chosen, 1: none) and the tab;
// every tab of the first, the category tabs of the second.
void everyTab(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{0}, {0, 1, 2, 3, 4}})->ArgsProduct({{1}, {3, 4}})->Unit(benchmark::kMillisecond);
}

void BM_FirstPage(benchmark::State& state) {
  const Browse& b = browses[state.range(0)];
  const int tab = int(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    showTab(b, tab == 0 ? 1 : 0);
    state.ResumeTiming();
    showTab(b, tab);
  }
  label(state, b, tab);
}
BENCHMARK(BM_FirstPage)->Apply(everyTab);

void BM_PageDown(benchmark::State& state) {
  const Browse& b = browses[state.range(0)];
  const int tab = int(state.range(1));
  showTab(b, tab);
  b.list->setFocus();
  for (auto _ : state) {
    QTest::keyClick(b.list, Qt::Key_PageDown);
    idle();
  }
  label(state, b, tab);
}
BENCHMARK(BM_PageDown)->Apply(everyTab);

void BM_LocatorKey(benchmark::State& state) {
  const Browse& b = browses[0];
  showTab(b, 0);
  b.list->setFocus();
  const QString keys = "lovenight";
  int i = 0;
  for (auto _ : state) {
    QTest::keyClicks(b.list, keys.mid(i++ % keys.size(), 1));
    idle();
    if (i % 4 == 0) {
      state.PauseTiming();
      for (int k = 0; k < 4; ++k)
        QTest::keyClick(b.list, Qt::Key_Backspace);
      idle();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LocatorKey)->Unit(benchmark::kMillisecond);

// A page of the album order limited to a category no album has: the whole key is walked.
void BM_PageOfAnOrderNothingMatches(benchmark::State& state) {
  files::View view(Album, Album.KeyAlbum);
  view.setCondition("\"CategoryID\" = ?", {qlonglong(-1)});
  for (auto _ : state) {
    int read = 0;
    const files::Status s = view.forward(
        {files::View::Anchor::Start}, 20, [] {}, &read);
    if (!s || read != 0) state.SkipWithError("unexpected rows");
  }
}
BENCHMARK(BM_PageOfAnOrderNothingMatches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  OpenFile(Album);

  browses[1] = openBrowse("no category");
  browses[0] = openBrowse("a category chosen");
  showTab(browses[0], 3);
  bench::chooseFromList(browses[0].window, "Select Cate&gory", "Categories", "Category 1");
  std::printf("%s, page: %d rows\n", qPrintable(browses[0].window->windowTitle()),
              browses[0].list->model()->rowCount());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Browse& b : browses)
    b.window->close();
  idle();
  CloseFile(Album);
  return 0;
}
