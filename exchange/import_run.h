// The run of a CSV import: every data line of the file made into a new song, in the progress
// window "Importing Records".
#pragma once

#include "exchange/csv_reader.h"
#include "exchange/import_plan.h"

// Imports the records of `reader` as `plan` says, on the caller's thread, with Cantorix and
// Categories open. Each line read becomes one song, numbered one above the highest MUS:ID as it is
// added; the rows of a timer tick are one transaction, so a cancel or a crash keeps whole batches
// and never half a row. Progress counts the bytes read. True when the import finished: it came to
// the end of the file, or stopped at a line that could not be read or added (after saying so).
// False when it was cancelled or could not begin.
bool RunImport(CsvReader& reader, const ImportPlan& plan);
