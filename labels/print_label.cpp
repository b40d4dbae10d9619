// PrintLabel: the highlighted label, through the report procedure: the preview question, the
// progress window, and the one label on a page of its own to the previewer or the printer.
//
// A cassette label prints in the standard or the alternative cassette arrangement ("AltCasFmt");
// a CD label takes the default picture position where it names none. The run reads the label again
// by its number, so it prints the label as stored.
#include "labels/label_layouts.h"
#include "labels/labels.h"
#include "printing/report_run.h"
#include "storage/records.h"
#include "storage/requests.h"

void PrintLabel() {
  if (!IsCassetteLabel()) ApplyPictureDefaults(false);
  const ReportSpec spec{.ask = ReportSpec::Ask::PreviewQuestion,
                        .files = {&Labels, &Fonts},
                        .file = &Labels,
                        .key = &Labels.KeyLabelID,
                        .range = {LAB.LabelID.value()},
                        .layout = LabelLayout()};
  GlobalResponse = RunReport(spec);
}
