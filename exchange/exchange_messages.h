// How the CSV import and export word a failure of a file operation, under a caption that names the
// operation and the file ("Cannot OPEN songs.csv").
#pragma once

#include <QString>

#include "platform/files/status.h"

// "Error #" and the error's code, " - " and its text (with the system's own reason, when it gave one).
QString ErrorLine(const files::Status& error);
