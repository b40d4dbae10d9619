// UpdateChart: the chart process ("Updating Chart"). Every entry of the playlist takes its place in
// the order as its last-week mark, 25 entries or more a batch, each batch one transaction: a
// cancel keeps the entries done so far.
#include "platform/runtime/message.h"
#include "playlists/chart_marks.h"
#include "playlists/playlists.h"
#include "storage/file_scope.h"
#include "storage/process.h"
#include "storage/records.h"

namespace {

// The playlist's highest number, which the progress counts up to; 0 when it has no entries.
qint64 highestEntry(qint32 playlist) {
  PLA.clear();
  PLA.PlaylistID = playlist;
  PLA.PlaylistSeq = PLA.PlaylistSeq.kMax;
  PlaylistDetails.setFrom(PlaylistDetails.KeyPlaylistID);
  return PlaylistDetails.previous() && PLA.PlaylistID == playlist ? PLA.PlaylistSeq.get() : 0;
}

}  // namespace

void UpdateChart() {
  if (rt::message("This will copy the current chart standings into the notes field to be used as \"last "
                  "week's chart positions\".",
                  "Warning", rt::Icon::Exclamation, rt::kOkCancel) != rt::kOk)
    return;
  const FileScope files({&PlaylistDetails});
  if (!files) return;
  const qint32 playlist = PLD.PlaylistID;
  Process process({.caption = "Updating Chart",
                   .quickScan = {&PlaylistDetails},
                   .transaction = Process::Transaction::PerBatch,
                   .files = {&PlaylistDetails}});
  const qint64 highest = highestEntry(playlist);
  PLA.clear();
  PLA.PlaylistID = playlist;
  PlaylistDetails.setFrom(PlaylistDetails.KeyPlaylistID);
  const auto read = [&] {
    const Process::Step step = process.readNext(PlaylistDetails);
    return step == Process::Step::Next && PLA.PlaylistID != playlist ? Process::Step::Finish : step;
  };
  const auto handle = [&] {
    PLA.PlaylistNotes = NotesWithLastWeek(PLA.PlaylistNotes, PLA.PlaylistSeq);
    return process.written(PlaylistDetails.put(), PlaylistDetails);
  };
  process.run({.read = read, .handle = handle, .progress = {.total = highest, .done = [] {
                                                              return PLA.PlaylistSeq.get();
                                                            }}});
}
