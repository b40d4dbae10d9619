// The form of one favourite font, as UpdateFonts and UpdateFontFreeform share it: the window with
// the four texts ("&Type Face:", "&Size:", "&Colour:", "&Style:"), "&OK" and "Cancel", optionally
// "Select Color", and its loop, which saves the font in the FON buffer through the form.
#pragma once

#include <QString>

#include "platform/runtime/font_dialog.h"

class Form;
namespace rt {
class Window;
}

// The favourite font in the FON buffer, as the font dialog takes it, and back.
rt::FontChoice FontInRecord();
void PutFontInRecord(const rt::FontChoice& font);

// Declares and shows the form's window (with "Select Color" when `colourButton`), titled `title`.
rt::Window& OpenFontForm(Form& form, const QString& title, bool colourButton);
// Until the font is saved or the user gives up. A font without a typeface is refused: it would
// not be listed among the favourites.
void RunFontForm(Form& form, rt::Window& w);
