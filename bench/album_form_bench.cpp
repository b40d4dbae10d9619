// The album form and the album wizard on the million-song catalogue, measured in their real
// windows: opening the form on an album of 30 songs, moving the last song of a 99-song side to the
// top, assigning the 500 songs of one file number with "Re-assign Songs"; opening the wizard and
// reading a 20-track disc (a scripted drive) into it.
//
//   cmake --build build --target kvx98_album_form_bench && build/kvx98_album_form_bench
//
// The three albums are added to the catalogue once, beside its own (numbers above its albums and
// songs). UpdateAlbum runs as in the program, on a program thread of its own; each benchmark does
// what a user does and times until the form has shown the outcome and waits again.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "albums/albums.h"
#include "bench/must.h"
#include "bench/song_catalogue.h"
#include "bench/window_driving.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "shell/shell.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

using bench::answer;
using bench::idle;
using bench::press;

constexpr int kThirtySongs = bench::kAlbums + 1;
constexpr int kLongSide = bench::kAlbums + 2;
constexpr int kFileNumberAlbum = bench::kAlbums + 3;
const char* const kBenchFileNumber = "BENCH-500";

bool formDone = true;

// Opens the form on an album, as the albums browse does.
QWidget* openForm(int album) {
  formDone = false;
  rt::start([album] {
    ALB.AlbumID = album;
    bench::must(Album.get(Album.KeyAlbumID), "Album.get");
    GlobalRequest = ChangeRecord;
    UpdateAlbum();
    formDone = true;
  });
  return bench::waitForWindow("Changing an Album Record");
}

void closeForm(QWidget* form) {
  press(form, "Cancel");
  while (!formDone)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

void addAlbum(int id, const QString& title, const QString& fileNumber) {
  ALB.clear();
  ALB.AlbumID = id;
  ALB.Artist = "Bench";
  ALB.Album = title;
  ALB.Media = "CD";
  ALB.FileNumber = fileNumber;
  bench::must(Album.add(), "Album.add");
}

void addSong(int id, int album, int track, const QString& fileNumber) {
  MUS.clear();
  MUS.ID = id;
  MUS.AlbumID = album;
  MUS.Side = 1;
  MUS.TrackNumber = track;
  MUS.Artist = "Bench";
  MUS.Title = QString("Song %1").arg(track);
  MUS.Media = "CD";
  MUS.FileNumber = fileNumber;
  bench::must(Cantorix.add(), "Cantorix.add");
}

// The three albums of the benchmarks, added once.
void addBenchAlbums() {
  bench::must(Cantorix.open(), "Cantorix.open");
  bench::must(Album.open(), "Album.open");
  ALB.AlbumID = kThirtySongs;
  if (Album.get(Album.KeyAlbumID)) {
    Album.close();
    Cantorix.close();
    return;
  }
  bench::must(files::beginTransaction(60000, {&Cantorix, &Album}), "files::beginTransaction");
  int song = 2 * bench::kSongs;
  addAlbum(kThirtySongs, "Thirty Songs", "BENCH-30");
  for (int t = 1; t <= 30; ++t)
    addSong(++song, kThirtySongs, t, "BENCH-30");
  addAlbum(kLongSide, "Ninety-Nine Songs", "BENCH-99");
  for (int t = 1; t <= 99; ++t)
    addSong(++song, kLongSide, t, "BENCH-99");
  addAlbum(kFileNumberAlbum, "Five Hundred Songs", kBenchFileNumber);
  for (int t = 1; t <= 500; ++t)
    addSong(++song, 0, t % 200, kBenchFileNumber);
  bench::must(files::commit(), "files::commit");
  Album.close();
  Cantorix.close();
}

// The songs of the file number without an album again, as they were before an assignment.
void unassignBenchSongs() {
  bench::must(files::beginTransaction(60000, {&Cantorix}), "files::beginTransaction");
  MUS.clear();
  MUS.Media = "CD";
  MUS.FileNumber = kBenchFileNumber;
  Cantorix.setFrom(Cantorix.SongsByMedia);
  while (Cantorix.next() && MUS.FileNumber.str() == kBenchFileNumber) {
    MUS.AlbumID = 0;
    bench::must(Cantorix.put(), "Cantorix.put");
  }
  bench::must(files::commit(), "files::commit");
}

void BM_OpenFormOf30Songs(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    QWidget* form = openForm(kThirtySongs);
    state.PauseTiming();
    rows = form->findChild<QTableView*>()->model()->rowCount();
    closeForm(form);
    state.ResumeTiming();
  }
  state.SetLabel(QString("%1 rows shown").arg(rows).toStdString());
}
BENCHMARK(BM_OpenFormOf30Songs)->Unit(benchmark::kMillisecond);

void BM_MoveLastOf99ToTop(benchmark::State& state) {
  QWidget* form = openForm(kLongSide);
  form->findChild<QTabWidget*>()->setCurrentIndex(1);
  idle();
  QTableView* list = form->findChild<QTableView*>();
  for (auto _ : state) {
    state.PauseTiming();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);  // the last song of the side highlighted
    idle();
    state.ResumeTiming();
    press(form, QString(), "Move record to the top");
  }
  closeForm(form);
}
BENCHMARK(BM_MoveLastOf99ToTop)->Unit(benchmark::kMillisecond);

void BM_ReassignFileNumberOf500Songs(benchmark::State& state) {
  QWidget* form = openForm(kFileNumberAlbum);
  form->findChild<QTabWidget*>()->setCurrentIndex(1);
  idle();
  QString outcome;
  for (auto _ : state) {
    press(form, "Re-assign Songs");
    answer("Yes");
    outcome = static_cast<QMessageBox*>(bench::waitFor([] { return bench::messageBox(); }))->text();
    state.PauseTiming();
    answer("OK");
    unassignBenchSongs();
    state.ResumeTiming();
  }
  state.SetLabel(outcome.toStdString());
  closeForm(form);
}
BENCHMARK(BM_ReassignFileNumberOf500Songs)->Unit(benchmark::kMillisecond);

// The wizard opened as from the frame, walked to its last step (which reads the disc), and given up.
void BM_AlbumWizardReads20Tracks(benchmark::State& state) {
  cdaudio::Script disc;
  for (int t = 0; t < 20; ++t)
    disc.toc.tracks.push_back({150 + t * 15000});
  disc.toc.leadOut = 150 + 20 * 15000;
  cdaudio::useDrive(cdaudio::scriptedDrive(disc));
  int rows = 0;
  for (auto _ : state) {
    bool done = false;
    rt::start([&done] {
      AlbumWizard();
      done = true;
    });
    QWidget* wizard = bench::waitForWindow("Album Wizard");
    press(wizard, "&Next");
    press(wizard, "&Next");  // the disc read into the new album
    state.PauseTiming();
    rows = int(Cantorix.records());
    press(wizard, "Cancel");
    while (!done)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    rows -= int(Cantorix.records());
    state.ResumeTiming();
  }
  state.SetLabel(QString("%1 songs read").arg(rows).toStdString());
  cdaudio::useDrive(nullptr);
}
BENCHMARK(BM_AlbumWizardReads20Tracks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  OpenFile(Media);
  FillDefaultMedia();
  CloseFile(Media);
  addBenchAlbums();
  // The files stay open between the benchmarks, as while other windows of the program are open.
  OpenFile(Cantorix);
  OpenFile(Album);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseFile(Album);
  CloseFile(Cantorix);
  return 0;
}
