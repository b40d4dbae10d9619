// The data exchange and tools subsystem's procedures, for the other subsystems.
//
// ImportSongs and ExportSongs are the CSV import and export: each runs on a thread of its own,
// started from the frame or (through songs/exchange_calls.h) from the songs browse. ImportSongs adds
// songs from a comma-separated file whose fields the user assigns to song fields, and may then build
// albums for them; ExportSongs writes the songs, in artist order, with the fields the user chooses.
//
// FileManager is the window that lists the database files and rebuilds, packs, releases, repairs
// or counts the ones the user tags; it runs on its caller's thread. The other two belong to the
// program's start, before any database file is opened, on the program's first thread.
#pragma once

void FileManager();

// Shows, once each, what the repairs started by an earlier run did (the reports the repair utility
// left in the data folder).
void ShowRepairReports();

// The crash-recovery check: when the crash marker names a file, a previous run stopped while opening
// it, and the user is asked whether to have it repaired. True when the repair has been started and
// the program must end now; false when the start goes on.
bool CrashRecoveryCheck();

void ImportSongs();
void ExportSongs();
// Gives the songs browse the import and export it starts (songs/exchange_calls.h); the program calls
// it once as it starts.
void ConnectExchange();
