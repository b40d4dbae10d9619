#include "exchange/import_run.h"

#include "exchange/exchange_messages.h"
#include "exchange/import_row.h"
#include "storage/process.h"
#include "storage/records.h"

namespace {

// One above the highest song number there is (1 for the first song), the songs buffer kept.
files::Status nextSongId(qint32* id) {
  const files::Record::Snapshot kept = MUS.snapshot();
  Cantorix.set(Cantorix.KeyID);
  const files::Status last = Cantorix.previous();
  *id = last ? MUS.ID + 1 : 1;
  MUS.restore(kept);
  return last.code == files::kNoRecord ? files::Status::success() : last;
}

}  // namespace

bool RunImport(CsvReader& reader, const ImportPlan& plan) {
  Process process({.title = "Importing Records",
                   .transaction = Process::Transaction::PerBatch,
                   .files = {&Cantorix, &Categories}});
  ImportRow row(plan);
  // A failure the job has told the user about ends the import as finished: what came before stays.
  bool told = false;
  const auto stop = [&](const QString& text, const QString& caption) {
    told = true;
    return process.fail(text, caption);
  };
  const auto readRecord = [&] {
    switch (reader.next()) {
      case CsvReader::Read::Record:
        return Process::Step::Next;
      case CsvReader::Read::End:
        return Process::Step::Finish;
      case CsvReader::Read::TooLong:
        break;
    }
    return stop(reader.tooLongText(), "Cannot READ " + reader.name());
  };
  bool started = false;
  const auto read = [&] {
    if (!started) {
      started = true;
      reader.rewind();
      if (plan.stripHeader) {
        const Process::Step header = readRecord();
        if (header != Process::Step::Next) return header;
      }
    }
    return readRecord();
  };

  qint32 nextId = 0;  // 0: to be read from the file
  const auto add = [&] {
    const QString cannotAdd = "Cannot ADD to Cantorix!";
    for (int tries = 1;; ++tries) {
      if (nextId == 0)
        if (const files::Status s = nextSongId(&nextId); !s) return stop(ErrorLine(s), cannotAdd);
      MUS.ID = nextId;
      const files::Status added = Cantorix.add();
      if (added) {
        ++nextId;
        return Process::Step::Next;
      }
      // Another window or station has numbered a song since: number this one again.
      if (added.code != files::kDuplicateKey || tries == 3) return stop(ErrorLine(added), cannotAdd);
      nextId = 0;
    }
  };
  const auto handle = [&] {
    if (const files::Status s = row.fill(reader.record()); !s)
      return stop(ErrorLine(s), "Cannot ADD to Categories!");
    return add();
  };

  // Each batch ends in a commit that waits for the disk; slices of 100 ms spread it over more rows
  // (a million lines at 25 a commit would take most of an hour) and still answer input between them.
  process.setBatch(25, 100);
  const Process::Result result =
      process.run({.read = read, .handle = handle, .progress = {.total = reader.size(), .done = [&] {
                                                                  return reader.bytesRead();
                                                                }}});
  return result == Process::Result::Completed || (result == Process::Result::Stopped && told);
}
