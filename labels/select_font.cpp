// SelectFont: the favourite fonts by typeface, from which the user picks the one a label text is
// printed in. The fonts are kept here too: added and changed through the font dialog (UpdateFonts)
// or typed by hand ("&Freeform", UpdateFontFreeform), and deleted. Typing a letter on the list
// moves to the next font whose typeface begins with it.
#include "labels/labels.h"
#include "platform/runtime/window.h"
#include "storage/browse_window.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

enum Control { kList = 1, kSelect, kCancel, kAdd, kChange, kDelete, kFreeform };

const char* const kDesignedFormat =
    "110L(2)|M~Type Face~@s32@40L(2)|M~Size~@s32@60L(2)|M~Colour~@s32@50L(2)|M~Style~@s32@";

void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::List, .number = kList, .rect = {8, 8, 300, 228}, .tip = "Browsing Records"});
  AddButtonColumn(w, {316, 8, 86, 26},
                  {{kSelect, "&Select", "", false, rt::kDefault},
                   {kCancel, "Cancel", "", true},
                   {kAdd, "&Add"},
                   {kChange, "&Change"},
                   {kDelete, "&Delete"},
                   {kFreeform, "&Freeform"}},
                  32);
}

bool chooseFont() {
  BrowseWindow bw(
      {.procedure = "SelectFont",
       .window = {.title = "Favorite Fonts", .size = {410, 244}, .strategy = rt::ResizeStrategy::List},
       .files = {&Fonts},
       .list = kList,
       .layoutEntry = "?Browse:1",
       .format = kDesignedFormat});
  if (!bw) return false;
  rt::Window& w = bw.window();
  declareControls(w);
  bw.open();
  Browse& browse = bw.browse(Fonts, {{0, &Fonts.KeyTypeFace}},
                             {.add = kAdd, .change = kChange, .remove = kDelete, .select = kSelect});
  browse.names().bind(FON);
  browse.setColumns({[] { return FON.TypeFace.value(); }, [] { return FON.Size.value(); },
                     [] { return FON.Colour.value(); }, [] { return FON.Style.value(); }});
  browse.setLocatorMode(LocatorMode::Step);
  browse.setRowButtons({kSelect, kChange, kDelete});
  browse.setPopup({{"&Select", kSelect, true},
                   {"-"},
                   {"&Add", kAdd},
                   {"&Change", kChange, true},
                   {"&Delete", kDelete, true},
                   {"&Freeform", kFreeform}});
  browse.start();
  return browse.chooseUntilClosed(kCancel, [&browse](int control) {
    switch (control) {
      case kAdd:
        FON.clear();
        browse.callForm(UpdateFonts, InsertRecord);
        break;
      case kFreeform:
        FON.clear();
        browse.callForm(UpdateFontFreeform, InsertRecord);
        break;
      case kChange:
      case kDelete:
        if (browse.readSelected())
          browse.callForm(UpdateFonts, control == kChange ? ChangeRecord : DeleteRecord);
        break;
      default:
        break;
    }
  });
}

}  // namespace

void SelectFont(files::Long& fontField) {
  RunSelectionList(Fonts, chooseFont);
  if (GlobalResponse == RequestCompleted) fontField = FON.FontID.get();
}
