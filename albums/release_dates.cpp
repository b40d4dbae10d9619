/*
 * Rewrites stored release dates that hold a full day number to the year alone: a Process reads
 * each record in stored order and hands it to a handler that puts back only records whose date
 * changed.
 */
#include "albums/release_dates.h"

#include "platform/picture/day_numbers.h"
#include "storage/file_scope.h"
#include "storage/process.h"

namespace {

qint32 yearOnly(qint32 releaseDate) {
  if (releaseDate <= 3000) return releaseDate;
  const int year = pic::dateOfDay(releaseDate).year();
  // A day number whose year comes out below 1 is kept as it was.
  return year >= 1 ? year : releaseDate;
}

}  // namespace

void ConvertReleaseDates(files::File& file, files::Long& releaseDate, const QString& caption) {
  const FileScope files({&file});
  if (!files) return;
  Process process({.caption = caption,
                   .quickScan = {&file},
                   .transaction = Process::Transaction::WholeRun,
                   .files = {&file}});
  const auto handle = [&] {
    const qint32 year = yearOnly(releaseDate);
    if (year == releaseDate) return Process::Step::Next;
    releaseDate = year;
    return process.written(file.put(), file);
  };
  const qint64 records = file.records();
  file.setByPosition();
  process.run(
      {.read = [&] { return process.readNext(file); }, .handle = handle, .progress = {.total = records}});
}
