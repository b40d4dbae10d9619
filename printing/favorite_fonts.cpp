/*
 * Looks up a favourite font by its number and either describes it as text or applies it to a
 * report font or a window control. FavoriteFont reads the Fonts record through the FON buffer and
 * turns its stored texts into numbers; FontDescription and both ApplyFavoriteFont overloads start
 * from its result, so 0 or an unknown number leaves the font or control unchanged.
 */
#include "printing/favorite_fonts.h"

#include <QColor>

#include "platform/runtime/control.h"
#include "storage/records.h"

std::optional<rt::FontChoice> FavoriteFont(qint64 fontID) {
  if (fontID == 0) return std::nullopt;
  // The buffer is saved and restored, so a caller's FON record survives the lookup whether or not
  // it finds anything.
  const files::Record::Snapshot kept = FON.snapshot();
  FON.FontID = fontID;
  std::optional<rt::FontChoice> found;
  // A stored text that is not a number becomes 0 through toInt.
  if (Fonts.get(Fonts.KeyFontID).ok())
    found = rt::FontChoice{.typeface = FON.TypeFace.str().trimmed(),
                           .size = FON.Size.str().trimmed().toInt(),
                           .colour = FON.Colour.str().trimmed().toInt(),
                           .style = FON.Style.str().trimmed().toInt()};
  FON.restore(kept);
  return found;
}

QString FontDescription(qint64 fontID) {
  const std::optional<rt::FontChoice> font = FavoriteFont(fontID);
  if (!font) return "Default Font";
  return QString("%1, %2  Colour:  %3  Style:  %4")
      .arg(font->typeface)
      .arg(font->size)
      .arg(font->colour)
      .arg(font->style)
      .left(60);
}

void ApplyFontChoice(const rt::FontChoice& choice, report::Font& font) {
  if (!choice.typeface.isEmpty()) font.family = choice.typeface;
  if (choice.size > 0) font.points = choice.size;
  // The low 12 bits of the style are the weight: a style of 700 gives 700, and 0 gives the normal
  // 400.
  font.weight = choice.style & 0xfff ? choice.style & 0xfff : 400;
  font.italic = choice.style & rt::kFontItalic;
  font.underline = choice.style & rt::kFontUnderline;
  font.strikeOut = choice.style & rt::kFontStrikeOut;
  // The colour is packed with red in the lowest byte, so 0x0000FF gives red 255 with green and
  // blue 0.
  font.colour = QColor(choice.colour & 0xff, (choice.colour >> 8) & 0xff, (choice.colour >> 16) & 0xff);
}

void ApplyFavoriteFont(qint64 fontID, report::Font& font) {
  if (const std::optional<rt::FontChoice> favourite = FavoriteFont(fontID)) ApplyFontChoice(*favourite, font);
}

void ApplyFavoriteFont(qint64 fontID, rt::Control& control) {
  const std::optional<rt::FontChoice> favourite = FavoriteFont(fontID);
  if (!favourite) return;
  control.setFont(favourite->typeface, favourite->size);
  control.setFontStyle(favourite->style);
  control.setTextColour(favourite->colour);
}
