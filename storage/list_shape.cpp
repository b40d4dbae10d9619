/*
 * Holds the shape of a list the user arranges: a vector of column definitions in display order,
 * shown ones first with COL numbered from 1 and hidden ones after with COL 0, plus the designed
 * and current look of the list. The shape goes to and from the runtime list format string, where
 * each shown column's field number is its QNOS. Call capture first, so that the window's real
 * place, line height and font become the fallbacks restore reads its saved entries over. apply
 * then pushes the shape onto the list box. save first reads back what the user changed on the box,
 * then writes every entry. move, show, hide and reset edit the columns between these calls, and
 * the first three keep COL numbered through renumber.
 */
#include "storage/list_shape.h"

#include <QWidget>
#include <algorithm>

#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/list_format.h"
#include "platform/runtime/window.h"
#include "platform/settings/settings_file.h"
#include "storage/settings.h"

namespace {

// Each true flag adds one character, so BORDER and RESIZE alone give flags "|M". The picture loses
// a leading '@', and the field number is QNOS, so the written format names each column by its
// table index.
rt::ListColumn listColumnOf(const ColumnDefinition& d) {
  rt::ListColumn c;
  c.width = d.WIDTHDLU;
  c.justification = d.JUST;
  c.offset = d.DOFFSET;
  if (d.BORDER) c.flags += '|';
  if (d.RESIZE) c.flags += 'M';
  if (d.ULINE) c.flags += '_';
  if (d.FIXED) c.flags += 'F';
  c.hasHeader = true;
  c.header = d.HEADER;
  c.headerJustification = d.HJUST;
  c.headerOffset = d.HOFFSET;
  c.picture = d.PICTURE.startsWith('@') ? d.PICTURE.mid(1) : d.PICTURE;
  c.field = d.QNOS;
  return c;
}

// Undoes listColumnOf for the look only: FIELD, DESCRIPTION, QNOS, DISPLAY and COL are left for
// the caller. Negative offsets become 0, a null header justification takes the column's, and the
// picture always gets its '@' back ("s50" → "@s50"). The sort direction is read from the header's
// leading '<'.
void takeListColumn(const rt::ListColumn& c, ColumnDefinition* d) {
  d->WIDTHDLU = c.width;
  d->JUST = c.justification;
  d->DOFFSET = qMax(0, c.offset);
  d->BORDER = c.rightBorder();
  d->RESIZE = c.resizable();
  d->ULINE = c.underline();
  d->FIXED = c.fixed();
  d->HEADER = c.header;
  d->HJUST = c.headerJustification.isNull() ? c.justification : c.headerJustification;
  d->HOFFSET = qMax(0, c.headerOffset);
  d->PICTURE = '@' + c.picture;
  d->ASCDESC = d->HEADER.startsWith('<') ? 1 : 0;
}

QString readPosition(const QString& section, const QString& entry, const QString& fallback) {
  return settings::read(kPositionFile, section, entry, fallback);
}
// The fallback is written as text so that a missing entry parses back to it; the result is cut to
// int.
int positionNumber(const QString& section, const QString& entry, qint64 fallback) {
  return int(settings::wholeNumberOf(readPosition(section, entry, QString::number(fallback))));
}
// A saved size that no list could use (damaged, or not a number) reads as the design's.
int sizeOr(int value, int designed) {
  return value >= 1 && value <= 255 ? value : designed;
}
void writePosition(const QString& section, const QString& entry, const QString& value) {
  // A settings file that cannot be written keeps the shape saved before; the list works on.
  (void)settings::write(kPositionFile, section, entry, value);
}

}  // namespace

// Each design row gets QNOS equal to its table index and SEQ one more. SORTFIELD is true only when
// the row names a sort field.
ListShape::ListShape(QString section, QString suffix, const std::vector<ListColumnDesign>& design,
                     const QString& dateFormat)
    : section_(std::move(section)), suffix_(std::move(suffix)) {
  for (size_t i = 0; i < design.size(); ++i) {
    ColumnDefinition d;
    d.FIELD = design[i].field;
    d.DESCRIPTION = design[i].description;
    d.QNOS = int(i);
    d.SEQ = int(i) + 1;
    d.HEADER = design[i].header;
    d.PICTURE = design[i].picture;
    d.WIDTHDLU = design[i].width;
    d.DISPLAY = design[i].display;
    d.SORTFIELD = design[i].sortBy != nullptr;
    columns_.push_back(d);
  }
  // Shown columns go first; the stable partition keeps table order within the shown and the hidden
  // groups.
  std::stable_partition(columns_.begin(), columns_.end(),
                        [](const ColumnDefinition& d) { return d.DISPLAY; });
  // The design's date pictures are the user's date picture, as in every list.
  designed_.BSORIGFORMATSTRING = rt::replaceDatePictures(format(), dateFormat);
  // Reading its own format numbers COL and passes each shown column through takeListColumn, so
  // design_ holds the same form that reading a saved format later produces.
  readFormat(designed_.BSORIGFORMATSTRING);
  design_ = columns_;
}

// The pointers point into columns_ and stop being valid after move, show, hide, readFormat or
// reset reorder or replace that vector.
std::vector<ColumnDefinition*> ListShape::shown() {
  std::vector<ColumnDefinition*> out;
  for (ColumnDefinition& d : columns_)
    if (d.DISPLAY) out.push_back(&d);
  return out;
}

std::vector<ColumnDefinition*> ListShape::hidden() {
  std::vector<ColumnDefinition*> out;
  for (ColumnDefinition& d : columns_)
    if (!d.DISPLAY) out.push_back(&d);
  return out;
}

// The search by QNOS is linear; a number that no column has yields the first definition, so
// columns_ must not be empty.
ColumnDefinition& ListShape::column(int qnos) {
  for (ColumnDefinition& d : columns_)
    if (d.QNOS == qnos) return d;
  return columns_.front();
}

QString ListShape::format() const {
  std::vector<rt::ListColumn> list;
  for (const ColumnDefinition& d : columns_)
    if (d.DISPLAY) list.push_back(listColumnOf(d));
  return rt::writeListFormat(list);
}

// Nothing is changed unless the whole format passes. It fails when it does not parse, is empty,
// holds a group, or names a field outside 0..size-1 or the same field twice. byNumber relies on
// QNOS running from 0 to size-1, as the constructor assigns them.
bool ListShape::readFormat(const QString& format) {
  const std::optional<std::vector<rt::ListColumn>> parsed = rt::parseListFormat(format);
  if (!parsed || parsed->empty()) return false;
  std::vector<ColumnDefinition> byNumber(columns_.size());
  for (const ColumnDefinition& d : columns_)
    byNumber[d.QNOS] = d;
  std::vector<bool> taken(columns_.size(), false);
  for (const rt::ListColumn& c : *parsed)
    if (c.group || c.field < 0 || c.field >= int(taken.size()) || taken[c.field])
      return false;
    else
      taken[c.field] = true;
  std::vector<ColumnDefinition> out;
  // Shown columns follow the format's order. For a four-column table whose format names fields 2
  // then 0, column 2 gets COL 1, column 0 gets COL 2, and columns 1 and 3 become hidden.
  for (const rt::ListColumn& c : *parsed) {
    ColumnDefinition d = byNumber[c.field];
    takeListColumn(c, &d);
    d.DISPLAY = true;
    d.COL = int(out.size()) + 1;
    out.push_back(d);
  }
  // Hidden columns come back in table order, not the order they had before.
  for (ColumnDefinition& d : byNumber)
    if (!taken[d.QNOS]) {
      d.DISPLAY = false;
      d.COL = 0;
      out.push_back(d);
    }
  columns_ = std::move(out);
  return true;
}

void ListShape::renumber() {
  std::stable_partition(columns_.begin(), columns_.end(),
                        [](const ColumnDefinition& d) { return d.DISPLAY; });
  int col = 0;
  for (ColumnDefinition& d : columns_)
    d.COL = d.DISPLAY ? ++col : 0;
}

// `by` is an offset. A swap happens only with a shown neighbour, so the last shown column moved +1
// meets a hidden one or the end and nothing changes.
void ListShape::move(int qnos, int by) {
  const auto at = std::find_if(columns_.begin(), columns_.end(),
                               [qnos](const ColumnDefinition& d) { return d.QNOS == qnos && d.DISPLAY; });
  if (at == columns_.end()) return;
  const auto to = at + by;
  if (to < columns_.begin() || to >= columns_.end() || !to->DISPLAY) return;
  std::iter_swap(at, to);
  renumber();
}

void ListShape::show(int qnos) {
  const auto at = std::find_if(columns_.begin(), columns_.end(),
                               [qnos](const ColumnDefinition& d) { return d.QNOS == qnos && !d.DISPLAY; });
  if (at == columns_.end()) return;
  // The copy is taken before erase, which invalidates `at`. The column is then inserted before the
  // first hidden one, which makes it the last shown.
  ColumnDefinition d = *at;
  d.DISPLAY = true;
  columns_.erase(at);
  const auto end =
      std::find_if(columns_.begin(), columns_.end(), [](const ColumnDefinition& c) { return !c.DISPLAY; });
  columns_.insert(end, d);
  renumber();
}

// The last shown column stays: a list shows at least one.
void ListShape::hide(int qnos) {
  if (shown().size() <= 1) return;
  for (ColumnDefinition& d : columns_)
    if (d.QNOS == qnos) d.DISPLAY = false;
  renumber();
}

// The place stays as it is now when the design does not allow it to be restored. BSPREVCOL is
// always kept, so the sorted column's position survives a reset.
void ListShape::reset() {
  columns_ = design_;
  const ListSettings was = settings_;
  settings_ = designed_;
  if (!designed_.BSALLOWBBRESIZE) {
    settings_.BSXPOS = was.BSXPOS;
    settings_.BSYPOS = was.BSYPOS;
    settings_.BSWIDTH = was.BSWIDTH;
    settings_.BSHEIGHT = was.BSHEIGHT;
  }
  settings_.BSPREVCOL = was.BSPREVCOL;
}

// Overwrites settings_ as well, so anything set before this call is lost.
void ListShape::capture(rt::Window& window, int list) {
  const rt::ListBox& box = *window.control(list)->list();
  const QRect place = window.placeOf(list);
  designed_.BSXPOS = place.x();
  designed_.BSYPOS = place.y();
  designed_.BSWIDTH = place.width();
  designed_.BSHEIGHT = place.height();
  designed_.BSLINEHEIGHT = box.lineHeight();
  designed_.BSHSCROLL = box.hasHorizontalScrollBar();
  designed_.BSVSCROLL = box.hasVerticalScrollBar();
  designed_.font = box.font();
  settings_ = designed_;
}

void ListShape::restore() {
  const QString s = section_;
  // Saved entries are used only when they were saved against the same designed format as now.
  // Otherwise everything keeps the captured design, except BSPREVCOL.
  if (readPosition(s, entry("XploreOrigFormatString"), "0") == designed_.BSORIGFORMATSTRING) {
    const QString saved = readPosition(s, entry("XploreFormatString"), "0");
    // A saved format that is not this window's gives way to the design.
    if (saved != "0" && !readFormat(saved)) columns_ = design_;
    const ListSettings& d = designed_;
    settings_.BSHSCROLL = positionNumber(s, entry("XploreHscroll"), d.BSHSCROLL) != 0;
    settings_.BSVSCROLL = positionNumber(s, entry("XploreVscroll"), d.BSVSCROLL) != 0;
    // Colour and style are taken as read; only the line height and point size go through sizeOr.
    settings_.BSLINEHEIGHT =
        sizeOr(positionNumber(s, entry("XploreLineHeight"), d.BSLINEHEIGHT), d.BSLINEHEIGHT);
    settings_.font.typeface = readPosition(s, entry("XploreFont"), d.font.typeface);
    settings_.font.size = sizeOr(positionNumber(s, entry("XplorePoint"), d.font.size), d.font.size);
    settings_.font.colour = positionNumber(s, entry("XploreColor"), d.font.colour);
    settings_.font.style = positionNumber(s, entry("XploreStyle"), d.font.style);
    if (d.BSALLOWBBRESIZE) {
      settings_.BSXPOS = positionNumber(s, entry("XploreXpos"), d.BSXPOS);
      settings_.BSYPOS = positionNumber(s, entry("XploreYpos"), d.BSYPOS);
      settings_.BSWIDTH = positionNumber(s, entry("XploreWidth"), d.BSWIDTH);
      settings_.BSHEIGHT = positionNumber(s, entry("XploreHeight"), d.BSHEIGHT);
    }
  }
  settings_.BSPREVCOL = positionNumber(s, entry("XplorePrevCol"), 1);
}

void ListShape::apply(rt::Window& window, int list) const {
  rt::ListBox& box = *window.control(list)->list();
  box.setFormat(format());
  box.setLineHeight(settings_.BSLINEHEIGHT);
  box.setFont(settings_.font);
  box.setScrollBars(settings_.BSHSCROLL, settings_.BSVSCROLL);
  // A place saved by a larger window, or damaged, is cut to the window: the list stays in reach.
  const QSize area = window.client()->size();
  // With an 800×600 client area, a width of 1000 becomes 800 and x=300 becomes 0. When the area is
  // 30 wide, the width is held at 40 and x at 0.
  const int width = std::clamp(settings_.BSWIDTH, 40, qMax(40, area.width()));
  const int height = std::clamp(settings_.BSHEIGHT, 40, qMax(40, area.height()));
  const int x = std::clamp(settings_.BSXPOS, 0, qMax(0, area.width() - width));
  const int y = std::clamp(settings_.BSYPOS, 0, qMax(0, area.height() - height));
  // The list is placed again only when the clamped rectangle differs from where it already is.
  if (window.placeOf(list) != QRect(x, y, width, height)) window.place(list, QRect(x, y, width, height));
}

void ListShape::save(rt::Window& window, int list) {
  const rt::ListBox& box = *window.control(list)->list();
  // If the box's format is not this window's, readFormat returns false and the columns stay as
  // they were. The place, scroll bars and line height are then saved as the box shows them, and
  // the font as settings_ holds it.
  readFormat(box.format());  // widths the user dragged
  const QString s = section_;
  writePosition(s, entry("XploreOrigFormatString"), designed_.BSORIGFORMATSTRING);
  writePosition(s, entry("XploreFormatString"), format());
  const QRect place = window.placeOf(list);
  writePosition(s, entry("XploreXpos"), QString::number(place.x()));
  writePosition(s, entry("XploreYpos"), QString::number(place.y()));
  writePosition(s, entry("XploreHeight"), QString::number(place.height()));
  writePosition(s, entry("XploreWidth"), QString::number(place.width()));
  writePosition(s, entry("XploreHscroll"), box.hasHorizontalScrollBar() ? "1" : "0");
  writePosition(s, entry("XploreVscroll"), box.hasVerticalScrollBar() ? "1" : "0");
  writePosition(s, entry("XploreLineHeight"), QString::number(box.lineHeight()));
  writePosition(s, entry("XploreFont"), settings_.font.typeface);
  writePosition(s, entry("XplorePoint"), QString::number(settings_.font.size));
  writePosition(s, entry("XploreColor"), QString::number(settings_.font.colour));
  writePosition(s, entry("XploreStyle"), QString::number(settings_.font.style));
  writePosition(s, entry("XplorePrevCol"), QString::number(settings_.BSPREVCOL));
}
