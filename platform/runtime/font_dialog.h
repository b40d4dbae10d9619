// The font and colour dialogs: the user chooses a typeface, size, style and colour, or a colour
// alone, as a wait of the calling thread (like a message box).
//
// A style is a weight (400 regular, 700 bold, ...) with bits for italic (0x1000), underline (0x2000)
// and strike-out (0x4000); a colour is 0x00BBGGRR, as the settings files keep them.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace rt {

struct FontChoice {
  QString typeface;
  int size = 0;  // points
  int colour = 0;
  int style = 0;
};

inline constexpr int kFontItalic = 0x1000;
inline constexpr int kFontUnderline = 0x2000;
inline constexpr int kFontStrikeOut = 0x4000;

// A colour kept as 0x00BBGGRR, and back; a choice as the toolkit's font, and back.
QColor colourOf(int bgr);
int bgrOf(const QColor& c);
QFont fontOf(const FontChoice& f);
FontChoice choiceOf(const QFont& font, const QColor& colour);

// The font chosen with OK, or nullopt when the user cancelled.
std::optional<FontChoice> askFont(const QString& caption, const FontChoice& initial);
// The colour chosen with OK, or nullopt when the user cancelled.
std::optional<int> askColour(const QString& caption, int initial);

}  // namespace rt
