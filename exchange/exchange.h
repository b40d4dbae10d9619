// The data exchange and tools subsystem's procedures, for the other subsystems.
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
