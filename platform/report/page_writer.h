// Laying a report's records onto pages: the page writer prints the layout's detail band once for
// each record, one below the other, beginning a page with its header and ending it with its footer
// whenever the next detail would not fit.
//
// Each page is kept as drawing commands (texts with their fonts, lines, boxes) in thousandths of an
// inch, in a file of its own in the run's folder, so a report of any length holds one page in memory
// at a time; `pages()` lists the files in order, the run's page list. drawPage() draws a page file on
// any device at any scale, as vectors: text stays text.
//
// A page file: the bytes "KVXPAGE3", then compressed by qCompress, in a QDataStream (version Qt 6.4),
// the page's size, its font table (a count, then each font once: family, size in points, weight,
// italic, underline, strike-out, colour) and the commands, each a kind (1 text, 2 line, 3 box, 4 picture), a
// rectangle, and for texts the alignment and wrapping flags, the text, the font's place in the table and the
// turn (0 none, 1 up, 2 down; the rectangle is then the area the text is turned in), for lines and boxes the
// pen's width and colour, for pictures the image.
//
// Fonts. Layouts name the fonts of the system they were designed on ("Arial", "MS Sans Serif",
// "Small Fonts"); a page keeps the name, and qtFont() draws it in an installed family of the same
// metrics (Liberation Sans for Arial; the nearest in widths for the two screen fonts, which have no
// clone) or, where there is none, in the system's sans-serif. A text or field with a width is cut,
// whole characters at a time, to what that font fits into it.
#pragma once

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

#include "platform/report/layout.h"

class QFont;
class QPainter;

namespace report {

class PageWriter {
 public:
  // `folder` holds the page files (it must exist); `today` is the date the run prints.
  PageWriter(const Layout& layout, const QString& folder, const QDate& today);
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Prints the detail band for the record of the moment.
  void detail();
  // Prints the closing band, after the last detail (on a new page when it does not fit).
  void closing();
  // Prints a band of the caller's own below what the page holds (on a new page when it does not
  // fit): a report whose records are groups (an album and its songs) prints a header, lines of
  // several kinds and a footer per group. The band must outlive the writer.
  void print(const Band& band);
  // Begins the next band at the top of the next slot: the page's body (between its header and
  // footer) is cut into slots `height` high from its top, and a group that starts a slot stands in
  // the same place on every page (four CD listings a binder page). A new page when no whole slot is
  // left; nothing when the page is still empty.
  void nextSlot(int height);
  // Ends the page in progress (a report ends its last page; an unfinished one is not kept).
  bool endPage();
  const QStringList& pages() const { return pages_; }
  bool pageOpen() const { return page_ != nullptr; }

 private:
  void beginPage();
  int bodyTop() const;
  int bodyBottom() const;
  // Prints `band` below what the page holds, on a new page when it does not fit.
  void place(const Band& band);
  void drawBand(const Band& band, int top);
  const QImage& picture(const QString& file);
  const QFontMetricsF& metrics(const Item& item);
  const std::array<qreal, 256>& latin1Advances(const Item& item);

  const Layout& layout_;
  QString folder_;
  QDate today_;
  QStringList pages_;
  std::map<QString, QImage> pictures_;            // by file, read once; null when unreadable
  std::map<const Item*, QFontMetricsF> metrics_;  // of the layout's texts and fields
  // The advances of the Latin-1 characters in each text's and field's font, so that most values are
  // seen to fit their column without being shaped.
  std::map<const Item*, std::array<qreal, 256>> latin1_;
  struct Page;
  std::unique_ptr<Page> page_;
  int y_ = 0;  // where the next detail goes
};

// The font a report item is drawn in (a family the system lacks is drawn in one of the same
// metrics, or the system's sans-serif), sized in thousandths of an inch.
QFont qtFont(const Font& font);
// The installed family that stands for `family` on this system.
QString drawnFamily(const QString& family);

// Draws a page file into `target` (device coordinates of the painter), scaled to fill it; false when
// the file cannot be read.
bool drawPage(QPainter& painter, const QString& pageFile, const QRectF& target);
// The page's size in thousandths of an inch (empty when the file cannot be read).
QSize pageSize(const QString& pageFile);

}  // namespace report
