// The report engine on catalogues of a size no user reaches, measured as a user meets it:
//
//   cmake --build build --target kvx98_report_bench && build/kvx98_report_bench
//
//   1. a list report of 100,000 songs (a catalogue of its own, built once beside the big one):
//      the time from "OK" to the previewer showing page 1, and the previewer's paging;
//   2. the same report over the million-song catalogue, and the most memory the program held;
//   3. the previewer opening on 20,000 pages, and paging in it;
//   4. 2,000 pages written as a PDF file.
//
// Every figure is the wall-clock time of one run, as the user waits for it.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "bench/must.h"
#include "bench/song_catalogue.h"
#include "bench/window_driving.h"
#include "platform/files/transaction.h"
#include "platform/report/output.h"
#include "platform/report/page_writer.h"
#include "platform/report/preview.h"
#include "platform/runtime/threads.h"
#include "printing/printing.h"
#include "printing/report_run.h"
#include "songs/song_texts.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

constexpr int kSmallCatalogue = 100'000;

// Songs by artist, as the catalogue's list reports lay them out: five columns a line.
ReportSpec songsByArtist() {
  const report::Font body{.family = "Arial", .points = 8};
  const auto column = [&body](int x, int width, const char* picture, std::function<QVariant()> value) {
    return report::field(x, 0, width, picture, std::move(value), body);
  };
  return {
      .ask = ReportSpec::Ask::None,
      .files = {&Cantorix},
      .file = &Cantorix,
      .key = &Cantorix.SongsByArtist,
      .layout =
          {.header = {.height = 450,
                      .items = {report::text(0, 0, "Songs by Artist", {.family = "Arial", .points = 14})}},
           .detail = {.height = 180,
                      .items = {column(0, 2200, "@s50", [] { return MUS.Artist.value(); }),
                                column(2300, 2600, "@s50", [] { return QVariant(SongDisplayTitle()); }),
                                column(5000, 1200, "@s20", [] { return MUS.FileNumber.value(); }),
                                column(6300, 500, "@s8", [] { return QVariant(SongTimeText(MUS.Time)); }),
                                column(6900, 600, "@n4b", [] { return MUS.BeatsPerMinute.value(); })}},
           .footer = {.height = 250,
                      .items = {report::date(0, 0, 2000, body), report::pageNumber(6500, 0, 1000, body)}}},
      .fontKey = "MUS:SongsByArtist"};
}

qint64 peakBytes() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

// A catalogue of `songs` songs in the working directory, built once.
void smallCatalogue(int songs) {
  if (QFile::exists("kvxdata.tps")) return;
  for (files::File* f : databaseFiles())
    bench::must(f->create(), "create");
  bench::must(Cantorix.open(), "Cantorix.open");
  bench::must(files::beginTransaction(60000, {&Cantorix}), "begin");
  for (int i = 1; i <= songs; ++i) {
    MUS.clear();
    MUS.ID = i;
    MUS.Artist = QString("Artist %1").arg(i % 997);
    MUS.Title = QString("Song %1").arg(i);
    MUS.FileNumber = QString("F%1").arg(i % 5000);
    MUS.Time = (i % 400) * 100 + 1;
    MUS.BeatsPerMinute = 60 + i % 120;
    bench::must(Cantorix.add(), "add");
  }
  bench::must(files::commit(), "commit");
  Cantorix.close();
}

// Runs the report to the previewer on a thread of its own; the time until page 1 shows.
double reportToPreview(int* pages) {
  ReportPreview = 1;
  bool done = false;
  QElapsedTimer clock;
  clock.start();
  rt::start([&done] {
    (void)RunReport(songsByArtist());  // the benchmark closes the previewer: nothing to print
    done = true;
  });
  QWidget* preview = bench::waitForWindow("Report Preview");
  const double seconds = clock.elapsed() / 1000.0;
  *pages = 0;
  bench::exitPreviewer(preview, done);
  return seconds;
}

// The previewer on `pages`: the time until it shows page 1, and the mean time of a page forward.
void previewer(const QStringList& pages) {
  bool done = false;
  QElapsedTimer clock;
  clock.start();
  rt::start([&pages, &done] {
    (void)report::previewPages(pages, {.zoom = report::Zoom::Full});
    done = true;
  });
  QWidget* preview = bench::waitForWindow("Report Preview");
  const double open = clock.elapsed();
  QAction* next = nullptr;
  QAction* exit = nullptr;
  for (QAction* a : preview->findChildren<QAction*>()) {
    if (a->text() == "&Next Page(s)") next = a;
    if (a->text() == "E&xit") exit = a;
  }
  constexpr int kPaging = 50;
  clock.restart();
  for (int i = 0; i < kPaging; ++i) {
    next->trigger();
    bench::idle();
  }
  std::printf("  previewer on %lld pages: page 1 shown in %.0f ms; a page forward in %.1f ms\n",
              qlonglong(pages.size()), open, clock.elapsed() / double(kPaging));
  exit->trigger();
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// `count` pages of the songs layout, every line filled.
QStringList songPages(int count, const QString& folder) {
  const ReportSpec spec = songsByArtist();
  report::PageWriter writer(spec.layout, folder, QDate::currentDate());
  MUS.clear();
  MUS.Artist = "An Artist of Some Length";
  MUS.Title = "A Title That Fills Its Column Well";
  MUS.FileNumber = "F1234";
  MUS.Time = 245 * 100 + 1;
  MUS.BeatsPerMinute = 120;
  while (writer.pages().size() < count)
    writer.detail();
  return writer.pages();
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  const QString catalogue = QDir::currentPath();

  std::printf("1. A list report of %d songs\n", kSmallCatalogue);
  QDir().mkpath("report100k");
  QDir::setCurrent("report100k");
  smallCatalogue(kSmallCatalogue);
  int pages = 0;
  std::printf("  from OK to page 1 in the previewer: %.1f s\n", reportToPreview(&pages));

  std::printf("2. The same report of the %d songs of the catalogue\n", bench::kSongs);
  QDir::setCurrent(catalogue);
  const double seconds = reportToPreview(&pages);
  std::printf("  from OK to page 1 in the previewer: %.1f s; the most memory held: %.0f MB\n", seconds,
              peakBytes() / 1048576.0);

  QTemporaryDir folder;
  std::printf("3. The previewer\n");
  QElapsedTimer clock;
  clock.start();
  const QStringList many = songPages(20'000, folder.path());
  std::printf("  (20,000 pages laid out in %.1f s)\n", clock.elapsed() / 1000.0);
  previewer(many);

  std::printf("4. A PDF file of 2,000 pages\n");
  QString error;
  clock.restart();
  if (!report::writePdf(many.mid(0, 2000), folder.path() + "/bench.pdf", &error))
    std::printf("  %s\n", qPrintable(error));
  std::printf("  written in %.1f s (%.1f MB)\n", clock.elapsed() / 1000.0,
              QFileInfo(folder.path() + "/bench.pdf").size() / 1048576.0);
  return 0;
}
