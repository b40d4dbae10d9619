/*
 * Once the CD read succeeds, stores the CDDB identifier and, when it is known, the total time
 * computed from the track table.
 */
#include "albums/album_disc.h"

#include "albums/albums.h"
#include "albums/cddb.h"
#include "storage/records.h"

bool ReadAlbumDisc() {
  if (!ReadCompactDisc(false, false)) return false;
  const CddbIdentifier cddb = ComputeCddbIdentifier(CdPositionTable());
  ALB.XCCD = cddb.id;
  if (cddb.totalTime) ALB.TotalTime = *cddb.totalTime;
  return true;
}
