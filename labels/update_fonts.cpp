// UpdateFonts: a favourite font chosen in the font dialog. Adding or changing one opens the dialog
// "Choose Font" on the record's four values at once; OK there saves the choice and ends the form,
// Cancel gives it up. Only when the choice cannot be saved (the same font is a favourite already)
// does the form's own window show it, for the user to change or give up. A deletion is confirmed
// and done without the window.
#include "labels/font_form.h"
#include "labels/labels.h"
#include "storage/form.h"
#include "storage/records.h"

void UpdateFonts() {
  Form form(Fonts, "UpdateFonts", {&Fonts});
  if (!form) return;
  if (form.isDelete()) return form.erase();
  if (form.isInsert() && !form.number()) return;
  form.remember();
  const std::optional<rt::FontChoice> chosen = rt::askFont("Choose Font", FontInRecord());
  if (!chosen) return;  // the form ends cancelled; a new font goes again
  PutFontInRecord(*chosen);
  if (form.complete(0) != Form::Outcome::Stay) return;
  rt::Window& w = OpenFontForm(form, "Update the Fonts File", false);
  RunFontForm(form, w);
}
