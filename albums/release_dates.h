// The year-only date format, applied to the release dates already stored.
#pragma once

#include <QString>

#include "platform/files/field.h"
#include "platform/files/file.h"

// Converts `releaseDate` of every record of `file` to the year-only format, walking the file in
// stored order in a progress window captioned `caption`, in one transaction: a full date (a day
// number, always above 3000) becomes its year; a value of 3000 or less holds a year already (or no
// date, 0), and its record is left as it is.
void ConvertReleaseDates(files::File& file, files::Long& releaseDate, const QString& caption);
