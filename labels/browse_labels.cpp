// BrowseLabels: the labels by description or by type, with the buttons that make them (the wizard,
// or a blank or copied label through the form), change, delete and print them.
#include <QString>

#include "labels/labels.h"
#include "platform/runtime/window.h"
#include "storage/browse_window.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// The list is 1, and the tabs come last, after the sheet that holds them.
enum Control {
  kList = 1,
  kWizard,
  kAdd,
  kCopy,
  kChange,
  kDelete,
  kPrint,
  kClose,
  kSheet,
  kTabDescription,
  kTabType,
};

// The list's columns, in the order setColumns supplies their values: description, type, cassette
// title and CD title.
const char* const kDesignedFormat =
    "120L(2)|M~Label Description~@s30@50L(2)|M~Label Type~@s9@160L(2)|M~Cassette Title~@s255@"
    "160L(2)|M~CD Title~@s60@";

// The sheet's two tabs sit above the list, and the buttons form a column to the right of the
// sheet, starting at x 516.
void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 500, 330}});
  w.add({.kind = K::Tab, .number = kTabDescription, .text = "By Description", .parent = kSheet});
  w.add({.kind = K::Tab, .number = kTabType, .text = "By Type", .parent = kSheet});
  w.add({.kind = K::List,
         .number = kList,
         .rect = {14, 36, 484, 292},
         .tip = "Right-Click for Options",
         .status = "Browsing Records"});
  AddButtonColumn(w, {516, 36, 90, 28},
                  {{kWizard, "Wi&zard", "", true},
                   {kAdd, "&Add", "Add a blank label"},
                   {kCopy, "Cop&y", "Copy label"},
                   {kChange, "&Change", "Modify the highlighted label"},
                   {kDelete, "&Delete", "Delete the highlighted label", true},
                   {kPrint, "&Print", "Print the highlighted label", true},
                   {kClose, "Cl&ose"}});
}

// The cassette title on one line of the list.
QVariant oneLine(const QString& text) {
  // A cassette title can span lines; its line breaks become spaces so the row stays one line high.
  return QString(text).replace('\n', ' ');
}

}  // namespace

void BrowseLabels() {
  // Both Labels and Fonts are named among the window's files.
  BrowseWindow bw(
      {.procedure = "BrowseLabels",
       .window = {.title = "Browse Labels", .size = {614, 344}, .strategy = rt::ResizeStrategy::List},
       .files = {&Labels, &Fonts},
       .list = kList,
       .listName = "Browse:1",
       .format = kDesignedFormat,
       .sheet = kSheet,
       .tabs = {kTabDescription, kTabType}});
  // When the browse window could not be set up, the procedure returns without declaring or opening
  // anything.
  if (!bw) return;
  rt::Window& w = bw.window();
  // The controls are declared before bw.open(), and the browse below is attached only after the
  // window is open.
  declareControls(w);
  bw.open();
  // Each tab selects a key: "By Description" sorts by KeyLabelDescription and "By Type" by
  // KeyLabelType. Add, change, delete and print are also handed to the browse as its own buttons.
  Browse& browse =
      bw.browse(Labels, {{kTabDescription, &Labels.KeyLabelDescription}, {kTabType, &Labels.KeyLabelType}},
                {.add = kAdd, .change = kChange, .remove = kDelete, .print = kPrint});
  browse.names().bind(LAB);
  // Each column is read from the LAB buffer for every row, in the same order as the designed
  // format.
  browse.setColumns({[] { return LAB.LabelDescription.value(); }, [] { return LAB.LabelType.value(); },
                     [] { return oneLine(LAB.CassetteTitle.str()); }, [] { return LAB.CDTitle.value(); }});
  browse.setRowButtons({kCopy, kChange, kDelete, kPrint});
  // The "-" entries separate the popup's groups, and each entry carries the number of the button
  // it stands for.
  browse.setPopup({{"&Add", kAdd},
                   {"&Change", kChange, true},
                   {"&Delete", kDelete, true},
                   {"-"},
                   {"Cop&y", kCopy, true},
                   {"Wi&zard", kWizard},
                   {"-"},
                   {"&Print", kPrint, true}});
  browse.start();

  while (w.accept()) {
    const rt::Event& e = w.event();
    // The browse sees each event first; only Accepted presses it did not take reach the switch.
    if (browse.handle(e) || e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kWizard:
        browse.callForm(LabelWizard, InsertRecord);
        break;
      case kAdd:
        // The buffer is cleared so that Add opens the form on a blank label rather than on the
        // last one read.
        LAB.clear();
        browse.callForm(UpdateLabels, InsertRecord);
        break;
      case kCopy:
      case kChange:
      // When readSelected() fails, no form is called. Change and Delete pass their own request,
      // and Copy falls through to SelectRecord.
      case kDelete:
        // A copy is a select request: the form adds the label in the buffer as a new one.
        if (browse.readSelected())
          browse.callForm(UpdateLabels, e.control == kChange   ? ChangeRecord
                                        : e.control == kDelete ? DeleteRecord
                                                               : SelectRecord);
        break;
      case kPrint:
        // The label just read into LAB is the one printed.
        if (browse.readSelected()) PrintLabel();
        break;
      case kClose:
        w.post(rt::EventKind::CloseWindow);
        break;
      default:
        break;
    }
  }
}
