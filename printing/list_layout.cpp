/*
 * Builds a report::Layout from a ListLayoutDecl. The page header holds the centred title, an
 * optional subtitle, the caller's title items, then one row of bold headings per detail line, with
 * a rule under them. The detail band places the same columns as fields, and decl.footer picks the
 * footer's items. placeLine sorts a line's columns by left edge and gives each the room up to the
 * next one, so headings and fields line up. Every height comes from lineHeight.
 */
#include "printing/list_layout.h"

#include <algorithm>

namespace {

constexpr int kColumnGap = 40;  // between a column's room and the next column
constexpr int kTitlePoints = 14;
constexpr int kSubtitlePoints = 11;

int lineHeight(int points) {
  // Points become thousandths of an inch (1000/72), with 30% more for spacing, rounded: 8 points
  // gives 144.4, so 144; 14 points gives 252.8, so 253.
  return int(points * 1000 / 72.0 * 1.3 + 0.5);
}

// The headings or the fields of one line, each as wide as the room up to the next column.
void placeLine(const std::vector<Column>& line, int y, const report::Font& font, bool headings,
               std::vector<report::Item>* into) {
  std::vector<const Column*> byEdge;
  for (const Column& c : line)
    byEdge.push_back(&c);
  // The sort works on pointers, so the caller's vector keeps its order; stable_sort keeps columns
  // at the same x in the order given.
  std::stable_sort(byEdge.begin(), byEdge.end(),
                   [](const Column* a, const Column* b) { return a->x < b->x; });
  for (size_t i = 0; i < byEdge.size(); ++i) {
    const Column& c = *byEdge[i];
    // Example: columns at 31 and 1646 give the first a width of 1646 - 31 - 40 = 1575. A last
    // column at 6688 gets 7800 - 6688 = 1112, reaching the area's right edge.
    const int width = i + 1 < byEdge.size() ? byEdge[i + 1]->x - c.x - kColumnGap : kListAreaWidth - c.x;
    into->push_back(headings ? report::text(c.x, y, c.heading, font, report::Align::Left, width)
                             : report::field(c.x, y, width, c.picture, c.value, font));
  }
}

}  // namespace

Column::Column(const QString& heading, int x, const QString& picture, const files::Field& field)
    : heading(heading), x(x), picture(picture), value([&field] { return field.value(); }) {}

Column::Column(const QString& heading, int x, const QString& picture, std::function<QVariant()> value)
    : heading(heading), x(x), picture(picture), value(std::move(value)) {}

report::Layout ListLayout(const ListLayoutDecl& decl) {
  const report::Font body{.family = decl.font, .points = decl.points};
  report::Font headings = body;
  headings.weight = 700;
  const QString titleFamily = decl.titleFont.isEmpty() ? decl.font : decl.titleFont;
  const report::Font title{.family = titleFamily, .points = kTitlePoints, .weight = 700};
  const report::Font subtitle{.family = titleFamily, .points = kSubtitlePoints, .weight = 700};
  const int line = lineHeight(decl.points);

  report::Layout layout{.name = decl.title, .margins = {350, 400, 350, 400}};
  std::vector<report::Item>& header = layout.header.items;
  header.push_back(report::text(0, 0, decl.title, title, report::Align::Center, kListAreaWidth));
  int y = lineHeight(kTitlePoints);
  if (!decl.subtitle.isEmpty()) {
    header.push_back(report::text(0, y, decl.subtitle, subtitle, report::Align::Center, kListAreaWidth));
    y += lineHeight(kSubtitlePoints);
  }
  header.insert(header.end(), decl.titleItems.begin(), decl.titleItems.end());
  // Heading rows start below the title lines or titleHeight, whichever is lower, plus half a line:
  // at 8 points with no subtitle, max(253, 0) + 72 = 325.
  y = std::max(y, decl.titleHeight) + line / 2;
  for (const std::vector<Column>& columns : decl.lines) {
    placeLine(columns, y, headings, true, &header);
    y += line;
  }
  // The rule runs 20 below the last heading row, and the header ends half a line below that row.
  header.push_back(report::line(0, y + 20, kListAreaWidth, y + 20));
  layout.header.height = y + line / 2;

  // Detail rows stack from the band's top, one line apart, in the same order as the heading rows.
  int detail = 0;
  for (const std::vector<Column>& columns : decl.lines) {
    placeLine(columns, detail, body, false, &layout.detail.items);
    detail += line;
  }
  // Records of several lines stand apart.
  layout.detail.height = detail + (decl.lines.size() > 1 ? line / 2 : 0);

  const int footerTop = line / 2;
  const report::Item pageNumber =
      report::pageNumber(kListAreaWidth - 1500, footerTop, 1500, body, "@pPage <<<#p", report::Align::Right);
  switch (decl.footer) {
    case ListLayoutDecl::Footer::DateAndPage:
      layout.footer.items = {report::date(0, footerTop, 2500, body, "@d4"), pageNumber};
      break;
    case ListLayoutDecl::Footer::PageOnly:
      layout.footer.items = {pageNumber};
      break;
    case ListLayoutDecl::Footer::None:
      break;
  }
  // With Footer::None there are no items and the footer takes no height; otherwise half a line of
  // space above one line.
  layout.footer.height = layout.footer.items.empty() ? 0 : footerTop + line;
  return layout;
}
