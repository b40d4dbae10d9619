#include "printing/cd_pages.h"

#include "platform/files/collation.h"
#include "platform/files/text_functions.h"
#include "platform/picture/clock.h"
#include "printing/printing.h"
#include "printing/report_output.h"
#include "storage/file_scope.h"
#include "storage/messages.h"
#include "storage/process.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// Whether `a` comes after `b` in the order of the file number key.
bool comesAfter(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  return files::compareText(x.constData(), int(x.size()), y.constData(), int(y.size())) > 0;
}

// The next album of the range into the Album buffer: Next, or Finish past the range or the file. A
// read error is reported and ends the range as its end would.
Process::Step nextAlbum(const QString& last) {
  const files::Status s = Album.next();
  if (s.code == files::kNoRecord) return Process::Step::Finish;
  if (!s) {
    StandardMessage(msg::kRecordRetrievalError, {.file = Album.label(), .error = s});
    return Process::Step::Finish;
  }
  return comesAfter(ALB.FileNumber.str(), last) ? Process::Step::Finish : Process::Step::Next;
}

}  // namespace

int CDPages::print() {
  const KeepWorkingDirectory workingDirectory;
  const FileScope files({&Cantorix, &Album});
  ReportPages pages;
  if (!files || !pages.ready()) return RequestCancelled;
  // Only as much of a file number as an album holds takes part.
  const QString first = files::fitText(CDStartingFileNumber, ALB.FileNumber.width());
  const QString last = files::fitText(CDEndingFileNumber, ALB.FileNumber.width());
  report::PageWriter* writer = nullptr;
  qint64 printed = 0;
  Process process({.title = "Generating Report", .quickScan = {&Cantorix, &Album}});
  process.setBatch(1, 0);  // one album a tick
  const Process::Job job{
      .read =
          [&] {
            if (!writer) {  // the window has opened
              ALB.clear();
              ALB.FileNumber = first;
              Album.setFrom(Album.KeyFileNumber);
              writer = &pages.open(layout_, pic::now().date());
            }
            return nextAlbum(last);
          },
      .handle =
          [&] {
            printAlbum(*writer);
            ++printed;
            return Process::Step::Next;
          },
      .progress = {.total = Album.records(),
                   .done = [&printed] { return printed; },
                   .status = [](qint64 done, int) { return QString("%1 Records Completed").arg(done, 3); }},
      .cancelling = [&] { return ConfirmReportCancel(process, true, pages.made()); }};
  if (process.run(job) != Process::Result::Completed) return RequestCancelled;
  return pages.output(true);
}

void ForEachSongOfAlbum(const std::function<void()>& printSong) {
  const qint32 album = ALB.AlbumID;
  MUS.clear();
  MUS.AlbumID = album;
  Cantorix.setFrom(Cantorix.KeyAlbumID);
  for (;;) {
    const files::Status s = Cantorix.next();
    if (s.code == files::kNoRecord || (s && MUS.AlbumID != album)) return;
    if (!s) {
      StandardMessage(msg::kRecordRetrievalError, {.file = Cantorix.label(), .error = s});
      return;
    }
    printSong();
  }
}

QString AlbumHeading(const QString& artist) {
  return ALB.Artist.str() == "Various" ? ALB.Album.str() : ALB.Album.str() + " - " + artist;
}

QString WithLeader(const QString& text, int dots) {
  return files::clipText(text) + QString(dots, '.');
}
