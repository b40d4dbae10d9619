/*
 * Adds the label type option bound to LAB.LabelType inside a 220 by 50 box at `at`, with the
 * "Cassette" radio at number + 1 and the "CD" radio at number + 2.
 */
#include "labels/label_type.h"

#include "platform/runtime/control.h"
#include "storage/records.h"

void DeclareLabelType(rt::Window& w, int number, int tab, QPoint at) {
  using K = rt::ControlKind;
  w.add({.kind = K::Option,
         .number = number,
         .text = "&Label Type",
         .rect = {at.x(), at.y(), 220, 50},
         .parent = tab})
      .use(LAB.LabelType);
  w.add({.kind = K::Radio,
         .number = number + 1,
         .text = "Cassette",
         .rect = {at.x() + 12, at.y() + 20, 96, 24},
         .parent = number});
  w.add({.kind = K::Radio,
         .number = number + 2,
         .text = "CD",
         .rect = {at.x() + 116, at.y() + 20, 96, 24},
         .parent = number});
}
