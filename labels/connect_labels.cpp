/*
 * Gives the report windows' labelWizard hook the label wizard.
 */
#include "labels/labels.h"
#include "songs/report_calls.h"

void ConnectLabels() {
  ReportWindows.labelWizard = LabelWizard;
}
