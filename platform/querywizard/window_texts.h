// Controls and windows dressed in the display texts (internal to the pack).
#pragma once

#include <QRect>

#include "platform/runtime/window.h"

namespace TCQW {

// The help context of the wizard's windows: F1 in them opens the program's help topic of this name.
inline constexpr const char* kHelpContext = "QueryWizard";

// The font of the two texts from `first` (typeface, size) for the whole window or one control.
void applyFont(rt::Window& w, int first);
void applyFont(rt::Control& c, int first);

// A button whose tip, status-bar text and caption are the three texts from `first`.
rt::Control& addButton(rt::Window& w, int number, int first, const QRect& rect, unsigned flags = 0);

// The format of a one-column list under the heading of text `heading` (none when 0), `width` list
// units wide.
QString oneColumnFormat(int heading, int width);

}  // namespace TCQW
