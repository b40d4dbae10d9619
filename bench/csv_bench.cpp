// The CSV export of the million-song catalogue, and the import of that file (a million lines with
// every field and a header) into an empty songs file, each run as the program runs it: on a program
// thread of its own, through its windows, the file named in its dialog.
//
//   cmake --build build --target kvx98_csv_bench && build/kvx98_csv_bench [export|import]
//
// With an argument it runs that one alone (the import needs an export run before it).
// For each it prints the time the run took (from "&OK" to the end), how long the program went
// without looking at its input (the longest gap between two turns of the event loop, which is the
// longest batch with its commit), and the most memory the process held meanwhile.
//
// The export is written beside the catalogue ("csv/songs.csv"); the import works in a folder of
// fresh, empty data files made anew each run ("csv/import").
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "bench/must.h"
#include "bench/window_driving.h"
#include "exchange/exchange.h"
#include "platform/runtime/threads.h"
#include "storage/file_access.h"
#include "storage/records.h"

namespace {

struct Figures {
  qint64 elapsedMs = 0;
  qint64 longestGapMs = 0;
  qint64 peakBytes = 0;
};

// Types `path` into the file dialog on screen and accepts it.
void chooseFile(const QString& path) {
  auto* dialog = static_cast<QFileDialog*>(bench::waitFor([]() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
  }));
  dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
  QMetaObject::invokeMethod(dialog, "accept");
  bench::idle();
}

// Presses "&OK" in `window` and measures until `finished` holds, turning the event loop meanwhile.
Figures measure(QWidget* window, const std::function<void()>& afterOk,
                const std::function<bool()>& finished) {
  Figures f;
  QElapsedTimer clock, sinceTurn;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    f.longestGapMs = qMax(f.longestGapMs, sinceTurn.restart());
    f.peakBytes = qMax(f.peakBytes, bench::residentBytes());
  });
  clock.start();
  sinceTurn.start();
  heartbeat.start(0);
  bench::press(window, "&OK");
  afterOk();
  while (!finished())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  f.elapsedMs = clock.elapsed();
  return f;
}

void report(const char* what, const Figures& f, const QString& result) {
  std::printf("%-8s %6.1f s   without input: longest %4lld ms   memory at most %4lld MB   %s\n", what,
              f.elapsedMs / 1000.0, f.longestGapMs, f.peakBytes >> 20, qPrintable(result));
  std::fflush(stdout);
}

// Starts `procedure` on a program thread; `*done` turns true when it has ended.
void start(void (*procedure)(), bool* done) {
  *done = false;
  rt::start([procedure, done] {
    procedure();
    *done = true;
  });
}

// Empty data files in a folder of their own, which becomes the working directory.
void enterEmptyFolder(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  QDir::setCurrent(folder);
  for (files::File* f : databaseFiles())
    bench::must(f->create(), "create");
}

void exportCatalogue(const QString& csv) {
  QFile::remove(csv);
  bool done = false;
  start(ExportSongs, &done);
  const Figures exported = measure(
      bench::waitForWindow("Choose Fields for Export..."), [&] { chooseFile(csv); }, [&] { return done; });
  report("export", exported, QString("%1 bytes written").arg(QFileInfo(csv).size()));
}

void importFile(const QString& csv, const QString& folder) {
  enterEmptyFolder(folder);
  bool done = false;
  start(ImportSongs, &done);
  chooseFile(csv);
  QWidget* assign = bench::waitForWindow("Assign fields for Import...");
  bench::press(assign, "A&uto");
  const Figures imported = measure(
      assign, [] {}, [] { return bench::messageBox() != nullptr; });
  bench::answer("No");
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  OpenFile(Cantorix);
  report("import", imported, QString("%1 songs in the songs file").arg(Cantorix.records()));
  CloseFile(Cantorix);
}

}  // namespace

int main(int argc, char** argv) {
  const auto app = bench::startWindows(argc, argv);
  const QString only = argc > 1 ? QString(argv[1]) : QString();
  const QString catalogue = QDir::currentPath();
  const QString csv = catalogue + "/csv/songs.csv";
  QDir().mkpath(catalogue + "/csv");
  if (only.isEmpty() || only == "export") exportCatalogue(csv);
  if (only.isEmpty() || only == "import") importFile(csv, catalogue + "/csv/import");
  return 0;
}
