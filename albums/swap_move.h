// The swap move: how the tracks of an album side, or of an add wizard's rows, are put in another
// order.
//
// A run is the records of one file that agree in the first two components of a key (an album and a
// side; a wizard and a side) taken in the order of its third, the track number: `MUS:KeyAlbumID`,
// `AW:KeyInstance`. A move renumbers records of the run by rewriting their track numbers one at a
// time, the moving record parked on a spare number (one above the run's highest) meanwhile, so that
// no two records ever need the same number at once:
//
//   UpOne, DownOne   the record and its neighbour exchange their numbers
//   ToTop, ToBottom  every record between the moving one and that end moves one place towards the
//                    moving record's old place, which takes the first (last) number
//   AfterInsert      every record numbered above `floor` and below the moving one moves up one
//                    number, and the moving record takes the lowest number so freed (a record just
//                    added, brought to stand after the one highlighted when it was added)
//
// A record numbered 0 (or, after an insert, at or below the floor) is never renumbered, and nothing
// moves past it, unless the move has no floor (kNoFloor). The writes of a move become durable together. A
// failing read or write shows the swap error naming the file, the key, the run and the step; the move goes
// on, and nothing is undone. A run whose highest number leaves no spare in the field is not moved at all (the
// same message says so).
//
// RenumberRun closes the gap a deleted record left: from `track` on, the run's records get
// consecutive numbers starting with `track`.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "platform/files/file.h"

enum class SwapKind { UpOne, DownOne, ToTop, ToBottom, AfterInsert };

// The floor of a run without one: its records numbered 0 move like any other (an add wizard's rows).
inline constexpr qint64 kNoFloor = -1;

// Moves the record in the file's buffer (read by its position) within its run along `key`. Leaves the
// moving record in the buffer as it now stands.
void SwapMove(files::File& file, const files::Key& key, SwapKind kind, qint64 floor = 0);

void RenumberRun(files::File& file, const files::Key& key, const QVariant& owner, const QVariant& side,
                 qint64 track);

// The swap error ("Error!"): "Record swap error: ", the runtime's error text, the file and the key,
// each of the key's components with its value in `values`, and the step that failed.
void ShowSwapError(const files::File& file, const files::Key& key, const std::vector<QVariant>& values,
                   const QString& error, const QString& section);
