// The scratch rows of the add wizards: one row of `AddWizard` per track being entered, carrying the
// number of the wizard that owns it (`AW:Instance`), so that wizards open at the same time keep
// their tracks apart. A wizard's rows live from its first track until it is finished, or until a
// cancelled wizard's user lets them go.
#pragma once

#include <QString>
#include <vector>

#include "platform/files/file.h"

struct WizardRow {
  files::Position pos = 0;
  qint64 track = 0;
  QString artist;
  QString title;
  qint32 time = 0;
};

// The rows of wizard `instance` in `AW:KeyInstance` order (side, then track), read into `rows`. A
// read that fails other than at the end is returned, the rows read before it in `rows`. The
// `AddWizard` buffer is left as it was.
files::Status ReadWizardRows(qint64 instance, std::vector<WizardRow>* rows);

// Removes every row of wizard `instance`, all or none; the failure is returned.
files::Status DiscardWizardRows(qint64 instance);
