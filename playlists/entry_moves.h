// How the entries of a playlist change places. Each change is one transaction over PlaylistDetails
// (waiting up to a second for other stations) that rewrites only the entries between the old and
// the new place, and the moving entry, which is parked on a spare number (one above the playlist's
// highest) meanwhile, so that no two entries ever need the same number at once. The numbers the
// entries had stay in use, in the new order.
//
// When a read or a write fails, the transaction is undone first, so the playlist is as it was, and
// then the swap error names the step ("Get Orig", "Put Swap Out", "Put Swap", "Get Orig After",
// "Final Put", "Test Range" for the reads that find the entries, "Put Upd Seq" when closing a gap).
// A transaction that cannot begin is reported with message 34.
#pragma once

#include <QtGlobal>

#include "albums/swap_move.h"

// Moves the entry in the PlaylistDetails buffer (read by its position) within its playlist, as the
// swap move moves a track: up or down one place, to the top or the bottom, or (AfterInsert) up to
// stand right after entry `floor`. An entry first (last) in its playlist moved up (down) stays, and
// nothing is written.
void MoveEntry(SwapKind kind, qint64 floor = 0);
// After entry `seq` of `playlist` was deleted: the entries after it take the numbers seq, seq + 1, ...
void CloseGap(qint32 playlist, qint64 seq);
