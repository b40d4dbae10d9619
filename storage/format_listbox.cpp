/*
 * Runs a dialog that edits a ListShape: one list of shown columns and one of hidden columns,
 * buttons and Alt keys to move, show and hide columns, and entries for the highlighted column and
 * for the whole list box. current_ holds the QNOS of the column being edited, and pick() sets it
 * from whichever list's selection an action concerns. display() copies the shape into the Fields
 * the controls are bound to, and take() copies them back. Every accepted action changes the shape,
 * calls the caller's changed callback and then redraws both lists and the controls. The window
 * position is saved and restored under "FormatListbox".
 */
#include "storage/format_listbox.h"

#include <QString>
#include <map>
#include <optional>

#include "platform/files/field.h"
#include "platform/runtime/control.h"
#include "platform/runtime/font_dialog.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/window.h"
#include "storage/list_shape.h"
#include "storage/window_layout.h"

namespace {

// Control numbers run from 1 upward, and each prompt is numbered 100 plus the control it labels,
// so a control numbered 100 or more would share a number with a prompt.
enum Control {
  kShown = 1,
  kHidden,
  kMoveLeft,
  kMoveRight,
  kShow,
  kHide,
  kHeader,
  kHeaderOffset,
  kHeaderJustification,
  kFieldJustification,
  kWidth,
  kDataOffset,
  kFixed,
  kUline,
  kBorder,
  kResize,
  kXPos,
  kYPos,
  kListWidth,
  kListHeight,
  kLineHeight,
  kFont,
  kVerticalScroll,
  kHorizontalScroll,
  kDefault,
  kClose,
  kColumnGroup,
  kListGroup,
  kPrompts = 100,  // + the control it labels
};

// %1 is filled in run(): "Field" for the shown list and "Column" for the hidden one.
const char* const kQueueFormat = "100L(2)|M~%1~@s25@100L(2)|M~Data~@s25@";
// The drop lists offer these words in this order. justificationText and justificationOf map them
// to the one-letter codes, and anything unrecognised maps to Left: 'X' shows "Left", and the text
// "Foo" stores 'L'.
const QStringList kJustifications = {"Dec", "Left", "Center", "Right"};

QString justificationText(QChar j) {
  return j == 'D' ? "Dec" : j == 'C' ? "Center" : j == 'R' ? "Right" : "Left";
}
QChar justificationOf(const QString& text) {
  return text == "Dec" ? 'D' : text == "Center" ? 'C' : text == "Right" ? 'R' : 'L';
}

// The values the controls show and edit.
struct Fields {
  // The 25 characters match the "@s25" picture of the header entry.
  files::String<25> header;
  files::Long headerOffset, width, dataOffset;
  files::String<6> headerJustification, fieldJustification;
  files::Byte fixed, uline, border, resize;
  files::Long xPos, yPos, listWidth, listHeight, lineHeight;
  files::Byte verticalScroll, horizontalScroll;
};

void declareControls(rt::Window& w, Fields& f) {
  using K = rt::ControlKind;
  w.add(
      {.kind = K::List, .number = kShown, .rect = {10, 10, 260, 200}, .tip = "'Right Click to erase field'"});
  w.add({.kind = K::List,
         .number = kHidden,
         .rect = {370, 10, 260, 200},
         .tip = "'Right Click to display field'"});
  const std::pair<int, const char*> moves[] = {{kMoveLeft, "Move Column Left"},
                                               {kMoveRight, "Move Column Right"},
                                               {kShow, "Add Column to display list"},
                                               {kHide, "Hide column from display list"}};
  // The four buttons stand 46 apart between the two lists, at y 20, 66, 112 and 158.
  int y = 20;
  for (const auto& [number, text] : moves) {
    w.add({.kind = K::Button, .number = number, .text = text, .rect = {276, y, 88, 40}});
    y += 46;
  }
  w.add({.kind = K::Group, .number = kColumnGroup, .text = "Column", .rect = {10, 216, 310, 230}});
  w.add({.kind = K::Group, .number = kListGroup, .text = "List Box", .rect = {330, 216, 300, 230}});
  // Each field gets a prompt numbered kPrompts plus the field's number, placed 130 to the left of
  // the field and 2 lower, and the control is bound to its Fields member.
  const auto field = [&w](int number, const char* prompt, K kind, files::Field& variable, QRect rect,
                          const char* picture = "") {
    w.add({.kind = K::Prompt,
           .number = kPrompts + number,
           .text = prompt,
           .rect = {rect.x() - 130, rect.y() + 2, 126, 22}});
    w.add({.kind = kind, .number = number, .rect = rect, .picture = picture}).use(variable);
  };
  field(kHeader, "&Header:", K::Entry, f.header, {150, 236, 160, 24}, "@s25");
  field(kHeaderOffset, "Off&set:", K::Spin, f.headerOffset, {150, 264, 60, 24}, "@n3");
  field(kHeaderJustification, "Header &Justification", K::DropList, f.headerJustification,
        {150, 292, 90, 24});
  field(kFieldJustification, "&Field Justification", K::DropList, f.fieldJustification, {150, 320, 90, 24});
  field(kWidth, "&Width:", K::Spin, f.width, {150, 348, 60, 24}, "@n4");
  field(kDataOffset, "Offse&t:", K::Spin, f.dataOffset, {150, 376, 60, 24}, "@n3");
  const struct {
    int number;
    const char* text;
    const char* tip;
    files::Field* variable;
    QRect rect;
  } checks[] = {
      {kFixed,
       "F&ixed",
       "Fix all columns to the left when horizontal Scrolling",
       &f.fixed,
       {20, 408, 70, 24}},
      {kUline, "&Uline", "Underline the current column", &f.uline, {95, 408, 70, 24}},
      {kBorder, "&Border", "Right hand border line", &f.border, {170, 408, 70, 24}},
      {kResize, "&Resize", "Allow Column Resize with Mouse", &f.resize, {245, 408, 70, 24}},
      {kVerticalScroll, "&Vertical Scroll", "", &f.verticalScroll, {340, 380, 130, 24}},
      {kHorizontalScroll, "Hori&zontal Scroll", "", &f.horizontalScroll, {480, 380, 140, 24}},
  };
  // Every check box is bound to a Byte, which take() reads as true when nonzero.
  for (const auto& c : checks)
    w.add({.kind = K::Check, .number = c.number, .text = c.text, .rect = c.rect, .tip = c.tip})
        .use(*c.variable);
  field(kXPos, "&X Pos:", K::Spin, f.xPos, {480, 236, 70, 24}, "@n4");
  field(kYPos, "&Y Pos:", K::Spin, f.yPos, {480, 264, 70, 24}, "@n4");
  field(kListWidth, "Wid&th:", K::Spin, f.listWidth, {480, 292, 70, 24}, "@n4");
  field(kListHeight, "H&eight:", K::Spin, f.listHeight, {480, 320, 70, 24}, "@n4");
  field(kLineHeight, "&LineHeight:", K::Spin, f.lineHeight, {480, 348, 70, 24}, "@n3");
  w.add({.kind = K::Button,
         .number = kFont,
         .text = "F&ont",
         .rect = {560, 236, 64, 26},
         .tip = "Assign New Font to Listbox"});
  w.add({.kind = K::Button,
         .number = kDefault,
         .text = "&Default",
         .rect = {340, 410, 90, 28},
         .tip = "Reset listbox back to default"});
  w.add({.kind = K::Button, .number = kClose, .text = "&Close", .rect = {540, 410, 90, 28}});
}

class Formatter {
 public:
  // Both arguments are kept by reference, so they must outlive run(); FormatListbox meets this by
  // running the dialog within its own call.
  Formatter(ListShape& shape, const std::function<void()>& changed)
      : shape_(shape), changed_(changed), w_({.title = "Format Listbox...", .size = {640, 456}}) {}

  void run() {
    declareControls(w_, f_);
    w_.open();
    RestoreWindowPosition(w_, "FormatListbox");
    for (int list : {kShown, kHidden})
      w_.control(list)->list()->showWholeQueue();
    w_.control(kShown)->list()->setFormat(QString(kQueueFormat).arg("Field"));
    w_.control(kHidden)->list()->setFormat(QString(kQueueFormat).arg("Column"));
    for (int drop : {kHeaderJustification, kFieldJustification})
      w_.control(drop)->setItems(kJustifications);
    // Width and line height start at 1 and the rest at 0: width runs from 1 to 2000 and line
    // height from 1 to 255.
    for (const auto& [spin, highest] :
         {std::pair{kHeaderOffset, 255}, std::pair{kDataOffset, 255}, std::pair{kWidth, 2000},
          std::pair{kXPos, 4000}, std::pair{kYPos, 4000}, std::pair{kListWidth, 4000},
          std::pair{kListHeight, 4000}, std::pair{kLineHeight, 255}})
      w_.control(spin)->setRange(spin == kLineHeight || spin == kWidth ? 1 : 0, highest);
    // alertKey() looks these keys up in keyButtons_ and treats each as a press of its button;
    // Alt+1 and Alt+2 are handled on their own and move the focus to a list.
    const std::pair<int, int> keys[] = {
        {QKeyCombination(Qt::AltModifier, Qt::Key_Left).toCombined(), kMoveLeft},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Right).toCombined(), kMoveRight},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Up).toCombined(), kShow},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Down).toCombined(), kHide},
        {QKeyCombination(Qt::AltModifier, Qt::Key_F12).toCombined(), kDefault}};
    for (const auto& [key, button] : keys) {
      w_.alert(key);
      keyButtons_[key] = button;
    }
    w_.alert(QKeyCombination(Qt::AltModifier, Qt::Key_1).toCombined());
    w_.alert(QKeyCombination(Qt::AltModifier, Qt::Key_2).toCombined());
    const std::vector<ColumnDefinition*> shown = shape_.shown();
    // Editing begins on the first shown column.
    current_ = shown.front()->QNOS;
    show();

    while (w_.accept()) {
      const rt::Event& e = w_.event();
      if (e.kind == rt::EventKind::AlertKey) {
        alertKey(e);
      } else if (e.kind == rt::EventKind::NewSelection && (e.control == kShown || e.control == kHidden)) {
        // A new selection only moves current_ and refreshes the controls; the shape is left alone
        // and changed_ is not called.
        pick(e.control);
        display();
      } else if (e.kind == rt::EventKind::Accepted) {
        accepted(e.control);
      }
    }
    SaveWindowPosition(w_, "FormatListbox");
    w_.close();
  }

 private:
  std::vector<ColumnDefinition*> rowsOf(int list) {
    return list == kShown ? shape_.shown() : shape_.hidden();
  }

  // The column highlighted in `list` becomes the one the column controls edit.
  bool pick(int list) {
    // Returns false, leaving current_ as it was, when the list has no selected row or the row is
    // out of range.
    const std::vector<ColumnDefinition*> rows = rowsOf(list);
    const int row = w_.control(list)->list()->selected();
    if (row < 0 || row >= int(rows.size())) return false;
    current_ = rows[row]->QNOS;
    return true;
  }

  void alertKey(const rt::Event& e) {
    // A right click first picks the row under the selection, then acts as Hide in the shown list
    // or Show in the hidden list.
    if (e.key == rt::kMouseRight && (e.control == kShown || e.control == kHidden)) {
      if (!pick(e.control)) return;
      accepted(e.control == kShown ? kHide : kShow);
      return;
    }
    if (e.key == QKeyCombination(Qt::AltModifier, Qt::Key_1).toCombined()) {
      w_.control(kShown)->setFocus();
    } else if (e.key == QKeyCombination(Qt::AltModifier, Qt::Key_2).toCombined()) {
      w_.control(kHidden)->setFocus();
    } else if (auto it = keyButtons_.find(e.key); it != keyButtons_.end()) {
      accepted(it->second);
    }
  }

  void accepted(int control) {
    // Each list action picks again from the list it concerns, so Move and Hide act on the shown
    // list's selection even when current_ came from the hidden list. An action whose list has no
    // selection leaves the shape as it was but still reaches changed_ and show().
    switch (control) {
      case kClose:
        // Close returns before changed_, so closing never counts as a change.
        w_.post(rt::EventKind::CloseWindow);
        return;
      case kMoveLeft:
      case kMoveRight:
        // -1 moves the column one place left and +1 one place right.
        if (pick(kShown)) shape_.move(current_, control == kMoveLeft ? -1 : 1);
        break;
      case kShow:
        if (pick(kHidden)) shape_.show(current_);
        break;
      case kHide:
        if (pick(kShown)) shape_.hide(current_);
        break;
      case kDefault:
        shape_.reset();
        break;
      case kFont:
        // Cancelling the font dialog leaves the font as it was, but changed_ still runs.
        if (const std::optional<rt::FontChoice> font = rt::askFont("Select Font", shape_.settings().font))
          shape_.settings().font = *font;
        break;
      default:
        // Any other control is an edited field. update() moves the controls' values into f_, and
        // if it fails the method returns before take() and changed_.
        if (!w_.update()) return;
        take();
        break;
    }
    changed_();
    show();
  }

  // What the controls hold goes into the highlighted column and the list's settings.
  void take() {
    ColumnDefinition& c = shape_.column(current_);
    c.HEADER = f_.header.str();
    c.HOFFSET = int(f_.headerOffset);
    c.HJUST = justificationOf(f_.headerJustification.str());
    c.JUST = justificationOf(f_.fieldJustification.str());
    c.WIDTHDLU = qMax(1, int(f_.width));
    c.DOFFSET = int(f_.dataOffset);
    c.FIXED = f_.fixed != 0;
    c.ULINE = f_.uline != 0;
    c.BORDER = f_.border != 0;
    c.RESIZE = f_.resize != 0;
    ListSettings& s = shape_.settings();
    s.BSXPOS = int(f_.xPos);
    s.BSYPOS = int(f_.yPos);
    s.BSWIDTH = int(f_.listWidth);
    s.BSHEIGHT = int(f_.listHeight);
    s.BSLINEHEIGHT = qMax(1, int(f_.lineHeight));
    s.BSVSCROLL = f_.verticalScroll != 0;
    s.BSHSCROLL = f_.horizontalScroll != 0;
  }

  // Both lists, the highlighted column kept highlighted, and the controls.
  void show() {
    // highlighted stays -1 for the list that does not hold current_: a current column at row 2 of
    // the hidden list gives -1 to the shown list and 2 to the hidden one.
    for (int list : {kShown, kHidden}) {
      std::vector<QStringList> rows;
      int highlighted = -1;
      for (const ColumnDefinition* d : rowsOf(list)) {
        if (d->QNOS == current_) highlighted = int(rows.size());
        rows.push_back({d->DESCRIPTION, d->FIELD});
      }
      rt::ListBox& box = *w_.control(list)->list();
      box.setRows(std::move(rows));
      box.select(highlighted);
    }
    display();
  }

  void display() {
    // The reverse of take(): the controls are redrawn from the current column and the list's
    // settings.
    const ColumnDefinition& c = shape_.column(current_);
    f_.header = c.HEADER;
    f_.headerOffset = c.HOFFSET;
    f_.headerJustification = justificationText(c.HJUST);
    f_.fieldJustification = justificationText(c.JUST);
    f_.width = c.WIDTHDLU;
    f_.dataOffset = c.DOFFSET;
    f_.fixed = c.FIXED;
    f_.uline = c.ULINE;
    f_.border = c.BORDER;
    f_.resize = c.RESIZE;
    const ListSettings& s = shape_.settings();
    f_.xPos = s.BSXPOS;
    f_.yPos = s.BSYPOS;
    f_.listWidth = s.BSWIDTH;
    f_.listHeight = s.BSHEIGHT;
    f_.lineHeight = s.BSLINEHEIGHT;
    f_.verticalScroll = s.BSVSCROLL;
    f_.horizontalScroll = s.BSHSCROLL;
    w_.display();
  }

  ListShape& shape_;
  // A reference to the caller's function, not a copy; it stays valid only for the FormatListbox
  // call.
  const std::function<void()>& changed_;
  rt::Window w_;
  Fields f_;
  // The QNOS of the column the column controls edit, not a row number.
  int current_ = 0;
  // Maps each Alt key combination to the button it presses.
  std::map<int, int> keyButtons_;
};

}  // namespace

// Returns only when the dialog closes; the shape changes and `changed` runs while it is still
// open.
void FormatListbox(ListShape& shape, const std::function<void()>& changed) {
  Formatter(shape, changed).run();
}
