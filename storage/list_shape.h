// The shape of a list the user arranges himself (the explore views): which of the window's columns
// it shows and in what order, how each column looks, and the list's own look — font, line height,
// scroll bars, place and size — kept per window in ".\POSITION.INI".
//
// A window declares its columns once, in a table (ListColumnDesign); the first shape is that table's
// shown columns in table order. The shape is written as a list format (list_format.h) in which each
// column carries its number in the table as its field number ("#3#"), so a saved format is read back
// into the table's definitions; a format that names no column of the table, or one twice, is not
// this window's and leaves the shape as it was.
//
// Saved entries, in the window's section, each followed by the list's suffix ("?Browse"):
//   "XploreOrigFormatString-"  the designed format when the shape was saved; when it differs from
//                              the design now (a new version), the saved shape is ignored
//   "XploreFormatString-"      the user's format ("0": none)
//   "XploreXpos-", "XploreYpos-", "XploreWidth-", "XploreHeight-"   the list's place, in pixels
//   "XploreHscroll-", "XploreVscroll-"   scroll bars shown (1/0)
//   "XploreLineHeight-", "XploreFont-", "XplorePoint-", "XploreColor-", "XploreStyle-"
//   "XplorePrevCol-"           the display position of the sorted column (default 1)
//
// The sorted column's header starts with ">" (ascending) or "<" (descending); that mark is saved
// with the format, so the direction comes back with it.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/runtime/font_dialog.h"

namespace files {
class Field;
}
namespace rt {
class Window;
}

// One column a window can show.
struct ListColumnDesign {
  QString field;        // its field's name ("MUS:Artist")
  QString description;  // the name the formatter lists it by
  int width = 0;        // in list units
  QString header;
  QString picture;  // "@s50"
  bool display = true;
  // The field the list is ordered by when the column's header is clicked; null: it cannot be.
  files::Field* sortBy = nullptr;
  std::function<QVariant()> value;  // read from the buffers for each row
};

// A column definition, one per row of the window's table.
struct ColumnDefinition {
  QString FIELD;
  QString DESCRIPTION;
  int ICON = 0;
  int QNOS = 0;  // its number in the window's table, from 0: the value it shows
  int SEQ = 0;   // the same, from 1
  int COL = 0;   // display position, from 1; 0 while hidden
  QString HEADER;
  int HOFFSET = 0;
  QString PICTURE;    // "@s50"
  QChar HJUST = 'L';  // L, R, C or D
  int WIDTHDLU = 0;
  QChar JUST = 'L';
  int DOFFSET = 2;
  bool ULINE = false, FIXED = false, BORDER = true, RESIZE = true;
  bool DISPLAY = true;
  int ASCDESC = 0;  // 0 ascending, 1 descending
  bool SORTFIELD = true;
};

// The list's own look.
struct ListSettings {
  QString BSORIGFORMATSTRING;
  int BSXPOS = 0, BSYPOS = 0, BSHEIGHT = 0, BSWIDTH = 0;
  int BSLINEHEIGHT = 0;
  bool BSHSCROLL = true, BSVSCROLL = true;
  rt::FontChoice font;  // BSFONT, BSPOINT, BSCOLOR, BSSTYLE
  bool BSALLOWBBRESIZE = true;
  int BSPREVCOL = 1;
};

class ListShape {
 public:
  // `section` and `suffix` name the saved entries; `dateFormat` replaces the date pictures of the
  // design, as in every list ("DateFormat" preference, blank: none).
  ListShape(QString section, QString suffix, const std::vector<ListColumnDesign>& design,
            const QString& dateFormat);

  // The definitions in display order, the hidden ones after the shown ones.
  const std::vector<ColumnDefinition>& columns() const { return columns_; }
  std::vector<ColumnDefinition*> shown();
  std::vector<ColumnDefinition*> hidden();
  ColumnDefinition& column(int qnos);

  // The shown columns as a list format.
  QString format() const;
  const QString& designedFormat() const { return designed_.BSORIGFORMATSTRING; }
  // Rebuilds the definitions from a format of this window (see above); false when it is not one.
  bool readFormat(const QString& format);

  ListSettings& settings() { return settings_; }
  const ListSettings& designedSettings() const { return designed_; }

  // Moves a shown column one place left (-1) or right (+1); shows a hidden one last; hides one.
  void move(int qnos, int by);
  void show(int qnos);
  void hide(int qnos);
  // The design again: the format, line height and font, and the place when it may be restored.
  void reset();

  // The window's list as the designed shape; then, from the saved entries, the shape the user left.
  void capture(rt::Window& window, int list);
  void restore();
  // The list takes the shape.
  void apply(rt::Window& window, int list) const;
  // The shape takes what the user changed on the list itself (widths dragged), then is saved.
  void save(rt::Window& window, int list);

 private:
  QString entry(const char* name) const { return QString(name) + "-" + suffix_; }
  void renumber();

  QString section_;
  QString suffix_;
  std::vector<ColumnDefinition> design_;  // as the table declares them
  std::vector<ColumnDefinition> columns_;
  ListSettings designed_;
  ListSettings settings_;
};
