// Two reports of the catalogue on the million songs, measured as a user meets them:
//
//   cmake --build build --target kvx98_catalogue_bench && build/kvx98_catalogue_bench
//
//   1. "Songs by Artist" (ReportSongsByArtist) of the million songs, previewed: from "&Ok" in the
//      criteria window to the previewer showing page 1, every page made;
//   2. "Songs by Category" (ReportSongsByCategory) for a category of 10,000 songs, previewed: from
//      "&Ok" to the previewer, the category picked from the categories list first.
//
// The category of 10,000 songs ("10,000 Songs": every hundredth song) is added to the catalogue
// the first time. Every figure is the wall-clock time of one run, with the processor time the program
// spent in it beside it (on a machine shared with other work the two part).
#include <QElapsedTimer>
#include <QSpinBox>
#include <QWidget>
#include <cstdio>
#include <ctime>

#include "bench/must.h"
#include "bench/song_catalogue.h"
#include "bench/window_driving.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "printing/printing.h"
#include "storage/records.h"

namespace {

// First in the categories list, so that it shows on its first page.
const char* const kTenThousand = "10,000 Songs";

// Every hundredth song moved into a category of its own, once.
void tenThousandCategory() {
  bench::must(Categories.open(), "Categories.open");
  CAT.Category = kTenThousand;
  const bool made = Categories.get(Categories.KeyCategory).ok();
  Categories.close();
  if (made) return;
  std::fprintf(stderr, "adding the category of 10,000 songs ...\n");
  bench::must(Categories.open(), "Categories.open");
  bench::must(Cantorix.open(), "Cantorix.open");
  bench::must(files::beginTransaction(60000, {&Categories, &Cantorix}), "begin");
  CAT.clear();
  CAT.CategoryID = 1000;
  CAT.Category = kTenThousand;
  bench::must(Categories.add(), "Categories.add");
  for (int id = 100; id <= bench::kSongs; id += 100) {
    MUS.ID = id;
    bench::must(Cantorix.get(Cantorix.KeyID), "Cantorix.get");
    MUS.CategoryID = 1000;
    bench::must(Cantorix.put(), "Cantorix.put");
  }
  bench::must(files::commit(), "commit");
  Cantorix.close();
  Categories.close();
}

struct Timing {
  double seconds = 0;     // wall clock
  double cpuSeconds = 0;  // the program's processor time
  int pages = 0;
};

double cpuSeconds() {
  return double(std::clock()) / CLOCKS_PER_SEC;
}

// Runs `report` to the previewer: `beforeCriteria` answers what comes before the criteria window.
// The time from "&Ok" to page 1 in the previewer, and the number of pages.
Timing toPreview(void (*report)(), const std::function<void()>& beforeCriteria) {
  ReportStyle = "Standard";
  ReportPreview = 1;
  ReportCustomFont = 0;
  SelectedOrAll = "All";
  bool done = false;
  rt::start([report, &done] {
    report();
    done = true;
  });
  beforeCriteria();
  QWidget* criteria = bench::waitForWindow("Report Criteria");
  QElapsedTimer clock;
  clock.start();
  const double cpuAtStart = cpuSeconds();
  bench::press(criteria, "&Ok");
  QWidget* preview = bench::waitForWindow("Report Preview");
  Timing t{.seconds = clock.elapsed() / 1000.0, .cpuSeconds = cpuSeconds() - cpuAtStart, .pages = 1};
  // The page spin is off for a single page.
  for (QSpinBox* spin : preview->findChildren<QSpinBox*>())
    if (spin->toolTip().startsWith("Enter a page number")) t.pages = spin->maximum();
  bench::exitPreviewer(preview, done);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  tenThousandCategory();

  std::printf("1. Songs by Artist, %d songs\n", bench::kSongs);
  const Timing byArtist = toPreview(ReportSongsByArtist, [] {});
  std::printf(
      "  from OK to page 1 in the previewer: %.1f s, %.1f s of processor time (%d pages; limit 100 s)\n",
      byArtist.seconds, byArtist.cpuSeconds, byArtist.pages);
  std::fflush(stdout);

  std::printf("2. Songs by Category, a category of 10,000 songs\n");
  const Timing byCategory = toPreview(ReportSongsByCategory, [] {
    QWidget* list = bench::waitForWindow("Categories");
    bench::clickRow(list, kTenThousand);
    bench::press(list, "&Select");
  });
  std::printf(
      "  from OK to page 1 in the previewer: %.2f s, %.2f s of processor time (%d pages; limit 2 s)\n",
      byCategory.seconds, byCategory.cpuSeconds, byCategory.pages);
  return 0;
}
