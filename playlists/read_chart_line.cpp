// ReadChartLine: what the top-chart report prints for an entry beside its song.
#include "playlists/chart_marks.h"
#include "playlists/playlists.h"
#include "storage/records.h"

ChartLine ReadChartLine(qint64 count) {
  if (PLA.PlaylistSeq != count) {
    PLA.PlaylistSeq = count;
    (void)PlaylistDetails.put();  // not reported: the report goes on, and the next printing tries again
  }
  const qint64 lastWeek = LastWeekOf(PLA.PlaylistNotes);
  return {count, lastWeek ? QString::number(lastWeek) : QString("--"), ChartMovement(count, lastWeek)};
}
