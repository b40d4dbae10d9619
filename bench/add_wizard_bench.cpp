// Finishing an add wizard on the million-song catalogue, measured in its real window: "&OK" in a
// single-artist wizard holding 30 tracks, until the album and its 30 songs are written (one
// transaction, durable) and the wizard has closed.
//
//   cmake --build build --target kvx98_add_wizard_bench && build/kvx98_add_wizard_bench
//
// Each round opens a wizard on a thread of its own, as the frame's Wizards menu does, with 30 tracks
// left under its number (so its list shows them), and times from "&OK" to the wizard's end. The album
// and the songs written are removed again before the next round, so the catalogue stays as it was.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "albums/albums.h"
#include "bench/must.h"
#include "bench/window_driving.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "shell/shell.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

constexpr int kTracks = 30;
const char* const kTitle = "Add Album by Single Artist";

// The tracks a wizard of that number finds when it opens.
void leaveTracks(int instance) {
  bench::must(files::beginTransaction(60000, {&AddWizard}), "files::beginTransaction");
  for (int t = 1; t <= kTracks; ++t) {
    AW.clear();
    AW.Instance = instance;
    AW.Side = "0";
    AW.Track = t;
    AW.Title = t % 5 == 0 ? QString() : QString("Bench track %1").arg(t);  // some "Track N"
    AW.Time = t * 1000 + 1;
    bench::must(AddWizard.add(), "AddWizard.add");
  }
  bench::must(files::commit(), "files::commit");
}

// The album the round wrote and its songs, gone again.
void removeWritten() {
  ALB.clear();
  ALB.Album = "Wizard Bench";
  ALB.Artist = "Bench";
  bench::must(Album.get(Album.KeyAlbum), "Album.get");
  const qint32 album = ALB.AlbumID;
  bench::must(files::beginTransaction(60000, {&Album, &Cantorix}), "files::beginTransaction");
  bench::must(Album.remove(), "Album.remove");
  MUS.clear();
  MUS.AlbumID = album;
  Cantorix.setFrom(Cantorix.KeyAlbumID);
  int removed = 0;
  while (Cantorix.next() && MUS.AlbumID == album) {
    bench::must(Cantorix.remove(), "Cantorix.remove");
    ++removed;
  }
  bench::must(files::commit(), "files::commit");
  if (removed != kTracks)
    bench::must(files::Status::error(files::kRecordNotFound, "songs written"), "the round");
}

void BM_FinishWizardOf30Tracks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    MUS.clear();  // the general fields the wizard starts from
    MUS.Artist = "Bench";
    MUS.Album = "Wizard Bench";
    MUS.Media = "CD";
    bool done = false;
    const int instance = rt::start([&done] {
      GlobalRequest = NoRequest;
      AddSingleArtist();
      done = true;
    });
    leaveTracks(instance);
    QWidget* wizard = bench::waitForWindow(kTitle);
    state.ResumeTiming();
    bench::press(wizard, "&OK");
    while (!done)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    state.PauseTiming();
    removeWritten();
    state.ResumeTiming();
  }
  state.SetLabel(QString("%1 songs a round").arg(kTracks).toStdString());
}
BENCHMARK(BM_FinishWizardOf30Tracks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  OpenFile(Media);
  FillDefaultMedia();
  // The files stay open between the rounds, as while other windows of the program are open.
  for (files::File* f :
       {(files::File*)&Cantorix, (files::File*)&Album, (files::File*)&AddWizard, (files::File*)&Categories})
    OpenFile(*f);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (files::File* f : {(files::File*)&Categories, (files::File*)&AddWizard, (files::File*)&Album,
                         (files::File*)&Cantorix, (files::File*)&Media})
    CloseFile(*f);
  return 0;
}
