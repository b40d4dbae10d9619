// UpdateFontFreeform: a favourite font typed by hand, its colour picked with "Select Color".
#include "labels/font_form.h"
#include "labels/labels.h"
#include "platform/runtime/window.h"
#include "storage/form.h"
#include "storage/records.h"

void UpdateFontFreeform() {
  Form form(Fonts, "UpdateFontFreeform", {&Fonts});
  if (!form) return;
  if (form.isDelete()) return form.erase();
  if (form.isInsert() && !form.number()) return;
  form.remember();
  rt::Window& w = OpenFontForm(form, "Update Font Information (Freeform)", true);
  w.setTitle(form.isInsert() ? "Adding a Favorite Font" : "Changing a Favorite Font");
  RunFontForm(form, w);
}
