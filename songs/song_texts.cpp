/*
 * Writes a song's title and playing time for lists and reports, and rereads typed times.
 */
#include "songs/song_texts.h"

#include "platform/picture/time_values.h"
#include "storage/records.h"

QString SongDisplayTitle() {
  QString title = MUS.Title.str();
  if (MUS.Skips != 0) title += " (Skips)";
  if (title.contains("(Skips)")) MUS.Skips = 1;
  if (!MUS.Mix.isBlank()) title += " (" + MUS.Mix.str() + ")";
  return title;
}

QString SongTimeText(qint32 time) {
  if (time <= 0) return QString(5, ' ');
  // For example, 20501 gives 205 seconds, shown as " 3:25".
  const qint64 seconds = (qint64(time) - 1) / 100;
  return QString("%1:%2").arg(seconds / 60, 2, 10, QChar(' ')).arg(seconds % 60, 2, 10, QChar('0'));
}

qint32 TypedPlayingTime(qint32 typed) {
  static const qint32 kTwoHours = pic::timeValue(2, 0, 0);
  // For example, 1350001 becomes 22501, which SongTimeText shows as " 3:45".
  return typed > kTwoHours ? (typed - 1) / 60 + 1 : typed;
}
