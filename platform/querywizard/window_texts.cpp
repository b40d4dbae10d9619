/*
 * Applies fonts and button texts, looked up from a first text number, to windows and controls, and
 * builds one-column list formats.
 */
#include "platform/querywizard/window_texts.h"

#include "platform/querywizard/display_texts.h"

namespace TCQW {

void applyFont(rt::Window& w, int first) {
  const FontTexts f = fontTexts(first);
  w.setFont(f.family, f.points);
}

void applyFont(rt::Control& c, int first) {
  const FontTexts f = fontTexts(first);
  c.setFont(f.family, f.points);
}

rt::Control& addButton(rt::Window& w, int number, int first, const QRect& rect, unsigned flags) {
  const ButtonTexts t = buttonTexts(first);
  return w.add({.kind = rt::ControlKind::Button,
                .number = number,
                .text = t.caption,
                .rect = rect,
                .tip = t.tip,
                .flags = flags,
                .status = t.status});
}

QString oneColumnFormat(int heading, int width) {
  // A heading is free text: the characters that end a format's parts are left out of it.
  QString title = heading ? displayText(heading) : QString();
  title.remove('~').remove('@').remove('[').remove(']');
  // Width 160 with heading "Title" gives "160L(2)~Title~@s255@"; with heading 0 it gives
  // "160L(2)@s255@".
  return QString("%1L(2)%2@s255@").arg(width).arg(title.isEmpty() ? QString() : "~" + title + "~");
}

}  // namespace TCQW
