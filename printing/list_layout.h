// The page layouts of the list reports, written the way the catalogue describes them: a title, the
// detail lines as rows of columns (a heading above a field with its picture) at left edges in
// thousandths of an inch from the left of the printing area, and a page footer with today's date at
// the left and the page number at the right, or the page number alone, or none.
//
//   const report::Layout layout = ListLayout({
//       .title = "Songs by Artist",
//       .lines = {{Column("Artist", 31, "@s50", MUS.Artist), Column("Title", 1646, "@s50", MUS.Title)}}});
//
// A column reaches to the next one's left edge on its line (the last one to the right edge of the
// printing area); a value wider than that is cut there. Headings stand above their fields in the
// same arrangement, one row of headings per detail line.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/files/field.h"
#include "platform/report/layout.h"

struct Column {
  Column(const QString& heading, int x, const QString& picture, const files::Field& field);
  Column(const QString& heading, int x, const QString& picture, std::function<QVariant()> value);

  QString heading;
  int x = 0;
  QString picture;
  std::function<QVariant()> value;
};

// A column as the layouts of one file place it again and again: its heading, picture and field.
struct ColumnKind {
  QString heading;
  QString picture;
  const files::Field* field;
  // The column at the left edge `x`.
  Column at(int x) const { return Column(heading, x, picture, *field); }
};

struct ListLayoutDecl {
  enum class Footer { DateAndPage, PageOnly, None };

  QString title;
  QString subtitle;                        // a second line under the title (a playlist's name)
  std::vector<std::vector<Column>> lines;  // the detail lines, each left to right
  Footer footer = Footer::DateAndPage;
  QString font = "MS Sans Serif";  // of the headings and the fields
  int points = 8;
  QString titleFont;  // blank: as `font`
  // More items in the title's part of the page header (a picture, the date and the page number),
  // placed from its top left corner; the title part is at least `titleHeight` high.
  std::vector<report::Item> titleItems;
  int titleHeight = 0;
};

report::Layout ListLayout(const ListLayoutDecl& decl);

// The width of the printing area of every list report, in thousandths of an inch.
inline constexpr int kListAreaWidth = 7800;
