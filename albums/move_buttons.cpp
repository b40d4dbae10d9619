/*
 * Maps the four move buttons' control numbers to swap kinds, and adds those buttons to a window as
 * a two-by-two grid laid out from the first button's rectangle.
 */
#include "albums/move_buttons.h"

#include "platform/runtime/window.h"

// When two fields hold the same number, the earlier check wins, so UpOne is tested before ToTop,
// DownOne and ToBottom.
std::optional<SwapKind> MoveButtons::kindOf(int button) const {
  if (button == upOne) return SwapKind::UpOne;
  if (button == toTop) return SwapKind::ToTop;
  if (button == downOne) return SwapKind::DownOne;
  if (button == toBottom) return SwapKind::ToBottom;
  return std::nullopt;
}

void DeclareMoveButtons(rt::Window& w, const MoveButtons& buttons, const QRect& upOne, int parent) {
  // Rows are 4 pixels apart and columns 6: for a 20 by 20 upOne, toTop sits 24 lower, downOne 26
  // to the right, and toBottom both.
  const QPoint below(0, upOne.height() + 4), beside(upOne.width() + 6, 0);
  const struct {
    int number;
    const char* arrow;
    const char* tip;
    QPoint offset;
  } moves[] = {{buttons.upOne, "\u2191", "Move record up one", {}},
               {buttons.toTop, "\u21d1", "Move record to the top", below},
               {buttons.downOne, "\u2193", "Move record down one", beside},
               {buttons.toBottom, "\u21d3", "Move record to the bottom", beside + below}};
  for (const auto& m : moves)
    w.add({.kind = rt::ControlKind::Button,
           .number = m.number,
           .text = m.arrow,
           .rect = upOne.translated(m.offset),
           .tip = m.tip,
           .parent = parent});
}
