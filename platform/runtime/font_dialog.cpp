/*
 * Converts between colours kept as 0x00BBGGRR and style words on one side and the toolkit's QColor
 * and QFont on the other, and runs the toolkit's font and colour dialogs as a wait of the calling
 * thread. askFont and askColour each build a non-native dialog parented to the frame's widget, if
 * there is one, and hand it to waitForDialog. That function puts the dialog on the caller's window
 * stack, shows it and blocks until the dialog finishes. The caller then reads the result, deletes
 * the dialog and brings the caller's top window back to the front.
 */
#include "platform/runtime/font_dialog.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QPushButton>

#include "platform/runtime/frame.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window_stack.h"

namespace rt {
QColor colourOf(int bgr) {
  // The red byte is the lowest: 0x00336699 gives red 0x99, green 0x66 and blue 0x33. bgrOf packs
  // the bytes back the same way.
  return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

int bgrOf(const QColor& c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QFont fontOf(const FontChoice& f) {
  QFont font(f.typeface.isEmpty() ? QFont().family() : f.typeface);
  if (f.size > 0) font.setPointSize(f.size);
  // The low 12 bits hold the weight and the bits from 0x1000 up hold the flags. For example,
  // 0x1000 | 700 means italic at weight 700. A weight of 0 keeps the font's default weight; any
  // other weight is clamped to 100..900 before it is cast.
  const int weight = f.style & 0xfff;
  if (weight > 0) font.setWeight(QFont::Weight(qBound(100, weight, 900)));
  font.setItalic(f.style & kFontItalic);
  font.setUnderline(f.style & kFontUnderline);
  font.setStrikeOut(f.style & kFontStrikeOut);
  return font;
}

FontChoice choiceOf(const QFont& font, const QColor& colour) {
  // The toolkit's weight (100..900, below 0x1000) is or-ed with the flag bits, so fontOf reads the
  // same weight back.
  return FontChoice{.typeface = font.family(),
                    .size = font.pointSize(),
                    .colour = bgrOf(colour),
                    .style = int(font.weight()) | (font.italic() ? kFontItalic : 0) |
                             (font.underline() ? kFontUnderline : 0) |
                             (font.strikeOut() ? kFontStrikeOut : 0)};
}

namespace {

// Shows `dialog` as a wait of the calling thread and returns its result (QDialog::Accepted or
// Rejected); the dialog stays, hidden, for the caller to read and delete.
int waitForDialog(QDialog* dialog) {
  // The toolkit's own modality is turned off: the dialog is handled through the caller's window
  // stack below instead.
  dialog->setWindowModality(Qt::NonModal);
  const int caller = rt::thread();
  // -1 stands for "still open". The finished signal carries Accepted (1) or Rejected (0), both of
  // which are ≥ 0 and so end the wait. Capturing result by reference is valid only because the
  // function does not return before that.
  int result = -1;
  QObject::connect(dialog, &QDialog::finished, dialog, [&result, caller](int r) {
    result = r;
    wake(caller);
  });
  detail::pushWindow(caller, dialog, nullptr, [](bool) {});
  dialog->show();
  dialog->raise();
  // Returns once the finished handler has stored a result and woken the caller.
  waitUntil([&result] { return result >= 0; });
  detail::removeWindow(caller, dialog);
  dialog->hide();
  return result;
}

QWidget* dialogParent() {
  Frame* frame = Frame::instance();
  return frame ? frame->widget() : nullptr;
}

}  // namespace

std::optional<FontChoice> askFont(const QString& caption, const FontChoice& initial) {
  // With no frame, dialogParent gives null and the dialog is a top-level window of its own.
  auto* dialog = new QFontDialog(fontOf(initial), dialogParent());
  dialog->setOption(QFontDialog::DontUseNativeDialog);
  dialog->setWindowTitle(caption);
  // The toolkit's dialog has no colour of its own: a button beside its own buttons chooses one.
  QColor colour = colourOf(initial.colour);
  auto* colourButton = new QPushButton("&Colour...", dialog);
  const auto showColour = [colourButton, &colour] {
    colourButton->setStyleSheet(QString("QPushButton { color: %1; }").arg(colour.name()));
  };
  showColour();
  // The button is added only when the dialog's layout is a grid; otherwise the colour stays the
  // initial one.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
    grid->addWidget(colourButton, grid->rowCount(), 0);
  // Because it is a child of the font dialog, the colour dialog is deleted with it. open() shows
  // it modal to its parent.
  auto* colours = new QColorDialog(dialog);
  colours->setOption(QColorDialog::DontUseNativeDialog);
  QObject::connect(colourButton, &QPushButton::clicked, dialog, [colours, &colour] {
    colours->setCurrentColor(colour);
    colours->open();
  });
  // Both lambdas capture `colour` by reference. They can only fire while waitForDialog runs, and
  // their context, the dialog, is deleted before this function returns.
  QObject::connect(colours, &QColorDialog::colorSelected, dialog, [&colour, showColour](const QColor& c) {
    colour = c;
    showColour();
  });

  const int result = waitForDialog(dialog);
  // The chosen font must be read before the dialog is deleted.
  const QFont chosen = dialog->selectedFont();
  delete dialog;
  detail::activateTop(rt::thread());
  // On cancel the result is nullopt, even if a colour was picked meanwhile.
  if (result != QDialog::Accepted) return std::nullopt;
  return choiceOf(chosen, colour);
}

std::optional<int> askColour(const QString& caption, int initial) {
  auto* dialog = new QColorDialog(colourOf(initial), dialogParent());
  dialog->setOption(QColorDialog::DontUseNativeDialog);
  dialog->setWindowTitle(caption);
  const int result = waitForDialog(dialog);
  const QColor chosen = dialog->currentColor();
  delete dialog;
  detail::activateTop(rt::thread());
  if (result != QDialog::Accepted) return std::nullopt;
  return bgrOf(chosen);
}

}  // namespace rt
