// What the Preferences window and the Setup Wizard share: the date formats the user chooses among,
// and writing the preferences back to the settings file.
#pragma once

#include <QString>
#include <QStringList>

// The date formats' names, in the order the lists show them.
QStringList DateFormatNames();
// The name of a stored date picture ("d4": "October 31, 1959"); empty when no format has it.
QString DateFormatName(const QString& picture);

// Reads the four "show at start-up" flags afresh from the settings file.
void ReadStartUpFlags();

// Writes the preferences both windows edit, in the order the program always has; `everything` adds
// the three only Preferences edits ("SaveLastTab", "AltCasFmt", "UseLog").
void WritePreferences(bool everything);

// Stores the date format chosen by name (a name of no format leaves it as it is). Going from another
// stored format to "Year Only" first offers to convert the release dates in the files to years; a
// blank stored format counts as another one when `blankAsks`.
void StoreDateFormat(const QString& chosenName, bool blankAsks);
