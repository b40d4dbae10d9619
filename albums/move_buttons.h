// The four buttons that move a list's highlighted row, each with its arrow and tip, two by two:
// "Move record up one" where the window says, "Move record to the top" below it, "Move record down
// one" beside it and "Move record to the bottom" below that.
#pragma once

#include <QRect>
#include <optional>

#include "albums/swap_move.h"

namespace rt {
class Window;
}

struct MoveButtons {
  int upOne = 0, toTop = 0, downOne = 0, toBottom = 0;

  // The move a button stands for; nullopt for any other control.
  std::optional<SwapKind> kindOf(int button) const;
};

// `upOne` is the place of the first button; the others are as large.
void DeclareMoveButtons(rt::Window& w, const MoveButtons& buttons, const QRect& upOne, int parent = 0);
