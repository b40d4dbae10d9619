// The File Manager's operations on one database file, mapped onto the indexed-file driver.
//
// Each opens the file itself, directly rather than through the open counts, and closes it again
// before it returns, with no wait in between, so that no other window can come to share the open.
// A failure is told to the user in a message, and the file is left as it was. The result is the
// file's record count afterwards, or nullopt when the file could not be worked on.
//
//   RebuildKeys    every key built anew from the records (also keys too damaged to open the file)
//   PackFile       the file compacted; every record keeps its position
//   ReleaseFile    whatever a program that stopped in the middle of a change left behind undone:
//                  its journal played back (or removed, when its transaction had committed)
//   CountRecords   the count only, read while others go on using the file
//
// The first three need the file to themselves: while another window of this program, another
// program or another station has it open they show "File Access Error" and leave it alone.
#pragma once

#include <optional>

#include "platform/files/file.h"

std::optional<qint64> RebuildKeys(files::File& file);
std::optional<qint64> PackFile(files::File& file);
std::optional<qint64> ReleaseFile(files::File& file);
std::optional<qint64> CountRecords(files::File& file);
