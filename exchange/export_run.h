// The run of a CSV export: the songs written one line each in artist order, in the progress window
// "Exporting Records".
#pragma once

#include <vector>

#include "exchange/exchange_fields.h"

// Writes every song, by MUS:SongsByArtist, to a file the user names in the save dialog: a line of
// `fields` in their order, each written as its picture says, after a header line of their names
// when `header`. A song's category name comes from its category's record. Runs on the caller's
// thread; lines written before a cancel or a failure stay in the file.
void RunExport(const std::vector<ExchangeField>& fields, bool header);
