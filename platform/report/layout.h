// Page layouts of the printed reports: what a page holds and where, written as data.
//
// A layout is a page of a size, its margins, and its bands: the page header (the title, the column
// headings, maybe the date and the page number), the detail band (printed once for each record, one
// below the other), the page footer, and a closing band printed once after the last detail (a total).
// A band holds items placed in thousandths of an inch from the band's top left corner: texts, fields
// (a value shown through a display picture), pictures from files, lines and boxes, each text or field
// in a font of its own; a line or box is drawn in its font's colour. The page number and today's date
// are fields whose values the page writer gives. A text or field with a width is cut to it: nothing
// runs into the next column. A text box (`wrap`) breaks its text into lines within its width instead,
// and is cut at its height (none: it is as tall as its lines). A turned text runs along the height of
// its area, as on the spine of a CD case; its width is then the depth of its line.
//
//   const report::Font body{"Arial", 8};
//   report::Layout songs{.name = "Songs by Title",
//                        .header = {.height = 600, .items = {report::text(0, 0, "Songs by Title", title)}},
//                        .detail = {.height = 180, .items = {report::field(0, 0, 3000, "@s50", [] { ... },
//                        body)}}, .footer = {.height = 250, .items = {report::pageNumber(7000, 0, 1000,
//                        body)}}};
//
// Values are read when a band is printed, so a field's function reads the record of the moment.
#pragma once

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace report {

struct Font {
  QString family = "Arial";
  int points = 10;
  int weight = 400;  // 700: bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QColor colour = Qt::black;
};

enum class Align { Left, Right, Center };

// Which way a text runs: across the page, or turned a quarter to read from the foot of its area up
// or from the top down.
enum class Turn { None, Up, Down };

enum class ItemKind {
  Text,        // `text`
  Field,       // `value()` through `picture`
  PageNumber,  // the page's number through `picture`
  Date,        // the date the run began through `picture`
  Line,        // from (x, y) to (x + width, y + height)
  Box,         // the rectangle (x, y, width, height)
  Image,       // the picture file `text`, scaled into (x, y, width, height) keeping its proportions; a
               // width or height of 0 follows the picture (both 0: its own size); nothing is drawn
               // when the file cannot be read, and the space stays empty
};

struct Item {
  ItemKind kind = ItemKind::Text;
  int x = 0, y = 0, width = 0, height = 0;  // thousandths of an inch; a text's height comes from its font
  QString text;
  QString picture;
  std::function<QVariant()> value;
  Align align = Align::Left;
  Font font;          // of a text or field; a line or box takes only its colour
  int pen = 10;       // a line's or box's width
  bool wrap = false;  // a text or field broken into lines (see above)
  Turn turn = Turn::None;
};

struct Band {
  int height = 0;
  std::vector<Item> items;
};

struct Layout {
  QString name;
  QSize page{8500, 11000};  // US Letter
  QMargins margins{500, 400, 500, 400};
  Band header, detail, footer;
  Band closing;  // after the last detail line; empty: none
};

// Items, as the layouts write them. A width of 0 leaves a text as wide as it is.
Item text(int x, int y, const QString& text, const Font& font, Align align = Align::Left, int width = 0);
Item field(int x, int y, int width, const QString& picture, std::function<QVariant()> value, const Font& font,
           Align align = Align::Left);
Item pageNumber(int x, int y, int width, const Font& font, const QString& picture = "@pPage <<<#p",
                Align align = Align::Left);
Item date(int x, int y, int width, const Font& font, const QString& picture = "@d4",
          Align align = Align::Left);
Item line(int x1, int y1, int x2, int y2, int pen = 10, const QColor& colour = Qt::black);
Item box(int x, int y, int width, int height, int pen = 10, const QColor& colour = Qt::black);
Item image(int x, int y, int width, int height, const QString& file);
// A field of many lines (a memo) broken into lines within the box (x, y, width, height).
Item textBox(int x, int y, int width, int height, std::function<QVariant()> value, const Font& font,
             Align align = Align::Left);

// Every item of the layout, the bands in turn (to give them another font or picture).
std::vector<Item*> items(Layout& layout);

}  // namespace report
