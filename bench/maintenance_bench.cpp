// The album processes on the million-song catalogue with its albums removed (every song unlinked,
// no album): the album creation, then the link test, then the song and album date conversions, each
// run as the program runs it, on a program thread of its own with its progress window.
//
//   cmake --build build --target kvx98_maintenance_bench && build/kvx98_maintenance_bench
//
// For each process it prints the time the run took and how long the program went without looking
// at its input: the longest gap between two turns of the event loop while the process ran, which is
// the longest batch (with its commit) the process did between two waits. Commits wait for the disk,
// so it first prints what a commit costs at that moment: on a disk busy with other work every batch
// of the album creation grows by as much.
//
// The catalogue without albums is made once beside the benchmark catalogue (in its folder
// "unlinked"); every run works on a fresh copy of it (in "run").
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "albums/albums.h"
#include "bench/song_catalogue.h"
#include "platform/files/collation.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "storage/file_access.h"
#include "storage/records.h"

namespace {

// Copies the data files of `from` into `to`, replacing what is there.
void copyDataFiles(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QString& f : QDir(to).entryList({"*.tps", "*.tps-journal", "*.INI", "kvx98.db"}, QDir::Files))
    QFile::remove(to + "/" + f);
  for (const QString& f : QDir(from).entryList({"*.tps"}, QDir::Files))
    if (!QFile::copy(from + "/" + f, to + "/" + f)) {
      std::fprintf(stderr, "cannot copy %s\n", qPrintable(f));
      std::exit(2);
    }
}

// Runs one statement on a data file with a connection of its own.
void execOn(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK ||
      files::registerCollation(db) != SQLITE_OK ||
      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s on %s failed: %s\n", sql, qPrintable(path), sqlite3_errmsg(db));
    std::exit(2);
  }
  sqlite3_close(db);
}

// The catalogue with its albums removed, made once.
QString unlinkedCatalogue(const QString& catalogue) {
  const QString dir = catalogue + "/unlinked";
  if (QFile::exists(dir + "/unlinked.ready")) return dir;
  std::fprintf(stderr, "removing the albums from a copy of the catalogue ...\n");
  copyDataFiles(catalogue, dir);
  execOn(dir + "/kvxdata.tps", "UPDATE data SET AlbumID = 0");
  execOn(dir + "/kvxalbum.tps", "DELETE FROM data");
  QFile ready(dir + "/unlinked.ready");
  ready.open(QIODevice::WriteOnly);
  return dir;
}

struct Figures {
  qint64 elapsedMs = 0;
  qint64 longestGapMs = 0;
  int gaps = 0;  // of 5 ms or more: the batches, near enough
  int gapsOver50Ms = 0;
};

// Runs `process` on a program thread while the event loop turns, timing it and the gaps between
// the loop's turns.
Figures measure(void (*process)()) {
  bool done = false;
  rt::start([&] {
    process();
    done = true;
  });
  Figures f;
  QElapsedTimer clock, sinceTurn;
  clock.start();
  sinceTurn.start();
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 gap = sinceTurn.restart();
    f.longestGapMs = qMax(f.longestGapMs, gap);
    if (gap >= 5) ++f.gaps;
    if (gap > 50) ++f.gapsOver50Ms;
  });
  heartbeat.start(0);
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  f.elapsedMs = clock.elapsed();
  return f;
}

qint64 count(files::File& file, const std::function<bool()>& which) {
  qint64 n = 0;
  OpenFile(file);
  file.setByPosition();
  file.sendOption("QUICKSCAN=on");
  while (file.next())
    n += which() ? 1 : 0;
  file.sendOption("QUICKSCAN=off");
  CloseFile(file);
  return n;
}

// What a commit over two files costs on this disk now (the album creation commits each batch over
// the songs and the albums), for reading the figures below: a busy disk makes every batch longer.
double twoFileCommitMs() {
  OpenFile(Categories);
  OpenFile(Media);
  QElapsedTimer clock;
  clock.start();
  const int n = 20;
  for (int i = 0; i < n; ++i) {
    if (!files::beginTransaction(2000, {&Categories, &Media})) std::exit(2);
    CAT.CategoryID = 9000 + i;
    CAT.Category = QString("Commit %1").arg(i);
    MED.Media = QString("Commit %1").arg(i);
    if (!Categories.add() || !Media.add() || !files::commit()) std::exit(2);
  }
  const double ms = clock.elapsed() / double(n);
  CloseFile(Media);
  CloseFile(Categories);
  return ms;
}

void report(const char* what, const Figures& f, const QString& result) {
  std::printf("%-22s %6.1f s   without input: longest %4lld ms, %4d of %5d times over 50 ms   %s\n", what,
              f.elapsedMs / 1000.0, f.longestGapMs, f.gapsOver50Ms, f.gaps, qPrintable(result));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QString catalogue = bench::enterCatalogue();
  const QString unlinked = unlinkedCatalogue(catalogue);
  const QString run = catalogue + "/run";
  copyDataFiles(unlinked, run);
  QDir::setCurrent(run);

  std::printf("a commit over two files takes %.1f ms on this disk now\n", twoFileCommitMs());
  const Figures creation = measure(CreateAlbumDatabase);
  report("album creation", creation,
         QString("%1 albums, %2 songs linked").arg(count(Album, [] { return true; })).arg(count(Cantorix, [] {
           return MUS.AlbumID != 0;
         })));
  const Figures links = measure(TestAlbumLinkIntegrity);
  report("link test", links,
         QString("%1 songs linked").arg(count(Cantorix, [] { return MUS.AlbumID != 0; })));
  const Figures songDates = measure(ConvertSongDates);
  report(
      "song date conversion", songDates,
      QString("%1 songs with a full date left").arg(count(Cantorix, [] { return MUS.ReleaseDate > 3000; })));
  const Figures albumDates = measure(ConvertAlbumDates);
  report("album date conversion", albumDates,
         QString("%1 albums with a full date left").arg(count(Album, [] { return ALB.ReleaseDate > 3000; })));
  return 0;
}
