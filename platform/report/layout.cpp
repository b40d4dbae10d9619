/*
 * Builds Items for the layouts. Each factory sets one ItemKind and its own fields with designated
 * initializers, leaving the rest at the defaults of layout.h. items walks every band of a layout.
 */
#include "platform/report/layout.h"

namespace report {

Item text(int x, int y, const QString& text, const Font& font, Align align, int width) {
  return {.kind = ItemKind::Text, .x = x, .y = y, .width = width, .text = text, .align = align, .font = font};
}

Item field(int x, int y, int width, const QString& picture, std::function<QVariant()> value, const Font& font,
           Align align) {
  return {.kind = ItemKind::Field,
          .x = x,
          .y = y,
          .width = width,
          .picture = picture,
          .value = std::move(value),
          .align = align,
          .font = font};
}

Item pageNumber(int x, int y, int width, const Font& font, const QString& picture, Align align) {
  return {.kind = ItemKind::PageNumber,
          .x = x,
          .y = y,
          .width = width,
          .picture = picture,
          .align = align,
          .font = font};
}

Item date(int x, int y, int width, const Font& font, const QString& picture, Align align) {
  return {.kind = ItemKind::Date,
          .x = x,
          .y = y,
          .width = width,
          .picture = picture,
          .align = align,
          .font = font};
}

// The end point is kept as offsets in width and height, which may be negative: a line from (100,
// 50) to (40, 50) gets width -60 and height 0.
Item line(int x1, int y1, int x2, int y2, int pen, const QColor& colour) {
  return {.kind = ItemKind::Line,
          .x = x1,
          .y = y1,
          .width = x2 - x1,
          .height = y2 - y1,
          .font = {.colour = colour},
          .pen = pen};
}

// A box, like a line, carries its colour in font.colour; the other font fields are unused.
Item box(int x, int y, int width, int height, int pen, const QColor& colour) {
  return {.kind = ItemKind::Box,
          .x = x,
          .y = y,
          .width = width,
          .height = height,
          .font = {.colour = colour},
          .pen = pen};
}

// The picture's file path is kept in `text`.
Item image(int x, int y, int width, int height, const QString& file) {
  return {.kind = ItemKind::Image, .x = x, .y = y, .width = width, .height = height, .text = file};
}

Item textBox(int x, int y, int width, int height, std::function<QVariant()> value, const Font& font,
             Align align) {
  // A text box is a field with no picture, given a height and wrapping.
  Item box = field(x, y, width, QString(), std::move(value), font, align);
  box.height = height;
  box.wrap = true;
  return box;
}

// Order is header, detail, footer, closing. The pointers stay valid only while no band's item
// vector is resized.
std::vector<Item*> items(Layout& layout) {
  std::vector<Item*> out;
  for (Band* band : {&layout.header, &layout.detail, &layout.footer, &layout.closing})
    for (Item& i : band->items)
      out.push_back(&i);
  return out;
}

}  // namespace report
