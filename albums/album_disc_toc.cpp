/*
 * Returns the disc's table of contents only when its CDDB identifier equals the album's XCCD,
 * trimmed and lowercased. On a mismatch it reads the disc once more, and if the identifiers still
 * differ it tells the user and returns nothing.
 */
#include "albums/albums.h"
#include "albums/cd_database.h"
#include "platform/runtime/message.h"
#include "storage/records.h"

std::optional<DiscToc> AlbumDiscToc(const QString& caption) {
  const QString named = ALB.XCCD.str().trimmed().toLower();
  DiscToc toc = DiscTocOf(CdPositionTable());
  // A table already in hand that matches is used without reading the drive.
  if (toc.tracks() > 0 && toc.cddbId == named) return toc;
  // The identifiers the read finds go into the buffer; the album keeps its own.
  const QString serial = ALB.CDIdentifier.str();
  const QString xccd = ALB.XCCD.str();
  const qint32 totalTime = ALB.TotalTime.get();
  const bool read = ReadCompactDisc(true, false);
  // The saved fields are put back whether the read succeeded or not.
  ALB.CDIdentifier = serial;
  ALB.XCCD = xccd;
  ALB.TotalTime = totalTime;
  if (!read) return std::nullopt;
  toc = DiscTocOf(CdPositionTable());
  if (toc.tracks() > 0 && toc.cddbId == named) return toc;
  rt::message(QString("The CD in the drive (CDDB ID %1) is not the one this album's CDDB ID (%2) names.\n"
                      "Put the album's CD in the drive, or clear the ID to read the CD in the drive.")
                  .arg(toc.cddbId.isEmpty() ? "none" : toc.cddbId, named),
              caption, rt::Icon::Exclamation);
  return std::nullopt;
}
