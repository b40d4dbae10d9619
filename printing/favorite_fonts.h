// The user's favourite fonts: the Fonts file, whose records label texts refer to by FON:FontID, as
// the label windows and the label layouts (and any other printing that names a favourite font) use
// them.
//
// A font field holds a FON:FontID; 0 or a number no record has any more means the layout's or the
// control's own font. The look-ups read the Fonts file, which the caller keeps open (a procedure's
// FileScope), and give the FON buffer back as they found it. A font that cannot be read is left out
// without a message: the text keeps its own font.
#pragma once

#include <QString>
#include <optional>

#include "platform/report/layout.h"
#include "platform/runtime/font_dialog.h"

namespace rt {
class Control;
}

// The favourite font with this number, as the font dialog gives fonts; none for 0, a number not
// found, or a file that cannot be read.
std::optional<rt::FontChoice> FavoriteFont(qint64 fontID);

// "Arial, 12  Colour:  0  Style:  700" (at most 60 characters); "Default Font" for none.
QString FontDescription(qint64 fontID);

// Gives the layout item's font or the window control the favourite font's typeface, size, colour and
// style; leaves it as it is when there is none.
void ApplyFavoriteFont(qint64 fontID, report::Font& font);
void ApplyFavoriteFont(qint64 fontID, rt::Control& control);

// A font dialog's choice as a layout's font: a blank typeface or a size of 0 keeps the font's own.
void ApplyFontChoice(const rt::FontChoice& choice, report::Font& font);
