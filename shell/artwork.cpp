/*
 * Draws each of the program's pictures with QPainter onto a new pixmap. The helpers share a small
 * palette and two building blocks, drawNote and drawSheet, which the picture functions combine.
 * Each picture function keeps its own QPainter for as long as it draws and returns the finished
 * pixmap. RegisterArtwork gives the runtime each picture function itself, not a drawn pixmap,
 * under the file name windows ask for. It then sets the application's window icon from
 * ProgramIcon, which draws DrawProgramIcon at eight square sizes.
 */
#include "shell/artwork.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include "platform/runtime/pictures.h"

namespace {

// The shared palette: kInk for outlines, notes and text, kGold for accents such as handles and
// highlights.
const QColor kInk(24, 46, 96);
const QColor kGold(232, 178, 48);
const QColor kRule(150, 160, 190);  // the ruled lines of a page

// An eighth note whose head sits in the lower left of `box`.
void drawNote(QPainter& p, const QRectF& box, const QColor& color) {
  // The head is drawn with the origin moved to its centre and then rotated, so that state is saved
  // and restored; without the restore the stem and flag would also be rotated by -20 degrees.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  const double w = box.width(), h = box.height();
  // For frameLogo's box (2, 2, 28, 36), h * 0.32 is 11.52, so the head spans y 26.48 to 38 and x 2
  // to 17.4, with its centre at (9.7, 32.24).
  const QRectF head(box.left(), box.bottom() - h * 0.32, w * 0.55, h * 0.32);
  p.translate(head.center());
  // The origin is already at the head's centre, so the ellipse tilts in place, 20 degrees
  // anticlockwise on screen.
  p.rotate(-20);
  p.drawEllipse(QRectF(-head.width() / 2, -head.height() / 2, head.width(), head.height()));
  p.restore();
  // This second save and restore also puts back the caller's pen, brush and render hints, so
  // drawNote leaves the painter as it found it.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The stem starts at half the box width; for a box 28 wide at x 2 it starts at x 16 and is 2.24
  // wide, which overlaps the right end of the head at 17.4.
  const double stemX = box.left() + w * 0.50;
  p.drawRect(QRectF(stemX, box.top() + h * 0.05, w * 0.08, h * 0.80));
  QPainterPath flag;
  // The flag leaves the stem's top right corner, bulges out along the outer curve, and comes back
  // along the inner curve to the stem at 28% of the height, closing into a filled crescent.
  flag.moveTo(stemX + w * 0.08, box.top() + h * 0.05);
  flag.cubicTo(stemX + w * 0.45, box.top() + h * 0.25, stemX + w * 0.55, box.top() + h * 0.45,
               stemX + w * 0.30, box.top() + h * 0.62);
  flag.cubicTo(stemX + w * 0.40, box.top() + h * 0.42, stemX + w * 0.25, box.top() + h * 0.30,
               stemX + w * 0.08, box.top() + h * 0.28);
  flag.closeSubpath();
  p.drawPath(flag);
  p.restore();
}

// The splash picture's sky, from the top down to `height`.
QLinearGradient nightSky(double height) {
  // The gradient runs vertically from y 0 to `height`; below that, Qt's default pad spread keeps
  // the bottom colour.
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0, QColor(30, 58, 120));
  g.setColorAt(1, QColor(10, 20, 48));
  return g;
}

// The rainbow sheen of a compact disc.
QRadialGradient discShine(const QPointF& center, double radius) {
  // The first stop is at 0.2, so the inner fifth of the radius takes the first colour evenly.
  QRadialGradient g(center, radius);
  g.setColorAt(0.2, QColor(235, 235, 245));
  g.setColorAt(0.6, QColor(170, 200, 230));
  g.setColorAt(1.0, QColor(200, 170, 230));
  return g;
}

// A new QPixmap's contents are uninitialised, so each picture that does not cover every pixel
// starts from this transparent fill.
QPixmap transparent(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}

QPixmap frameLogo() {
  // The note takes the left 28 pixels; the bold italic title is vertically centred in the
  // remaining 156.
  QPixmap pm = transparent(190, 40);
  QPainter p(&pm);
  drawNote(p, QRectF(2, 2, 28, 36), kInk);
  QFont f("DejaVu Serif", 13, QFont::Bold, true);
  p.setFont(f);
  p.setPen(kInk);
  p.drawText(QRectF(34, 0, 156, 40), Qt::AlignVCenter | Qt::AlignLeft, "Cantorix Pro 98");
  return pm;
}

QPixmap splashPicture() {
  // No transparent fill is needed here: the sky gradient is painted over the whole 420 by 230
  // rectangle first.
  QPixmap pm(420, 230);
  QPainter p(&pm);
  p.fillRect(pm.rect(), nightSky(230));
  p.setPen(QPen(QColor(255, 255, 255, 40), 1.5));
  // Five faint staff lines, 14 pixels apart, each rising 10 pixels from left to right: the first
  // runs from y 70 to 60, the last from y 126 to 116.
  for (int i = 0; i < 5; ++i)
    p.drawLine(0, 70 + i * 14, 420, 60 + i * 14);
  drawNote(p, QRectF(30, 40, 70, 100), kGold);
  // A smaller, partly see-through white note on the right balances the large gold one on the left.
  drawNote(p, QRectF(320, 70, 46, 66), QColor(255, 255, 255, 170));
  p.setPen(Qt::white);
  p.setFont(QFont("DejaVu Serif", 30, QFont::Bold, true));
  p.drawText(QRectF(110, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, "Cantorix");
  p.setPen(kGold);
  p.setFont(QFont("DejaVu Sans", 18, QFont::Bold));
  p.drawText(QRectF(114, 96, 300, 34), Qt::AlignLeft | Qt::AlignVCenter, "Pro 98");
  p.setPen(QColor(220, 228, 245));
  p.setFont(QFont("DejaVu Sans", 10));
  p.drawText(QRectF(0, 178, 420, 30), Qt::AlignCenter, "The catalogue of your music collection");
  return pm;
}

// A white sheet with an ink border, the ground of the page pictures.
void drawSheet(QPainter& p, const QRectF& sheet) {
  // Render hint, pen and brush are set without a save, so callers keep them afterwards;
  // notePageIcon sets its own pen right after.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(Qt::white);
  p.drawRect(sheet);
}

QPixmap noteIcon() {
  QPixmap pm = transparent(32, 32);
  QPainter p(&pm);
  drawNote(p, QRectF(6, 2, 22, 28), kInk);
  return pm;
}

QPixmap notePageIcon() {
  QPixmap pm = transparent(32, 32);
  QPainter p(&pm);
  drawSheet(p, QRectF(4, 2, 22, 28));
  p.setPen(QPen(kRule, 1));
  // Five ruled lines, at y 8, 12, 16, 20 and 24; the note is drawn after them so it lies on top.
  for (int y = 8; y < 28; y += 4)
    p.drawLine(8, y, 22, y);
  drawNote(p, QRectF(12, 8, 16, 22), kInk);
  return pm;
}

QPixmap cdIcon() {
  QPixmap pm = transparent(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 110), 1));
  // The shine is centred on the 30-pixel disc, and its radius of 15 matches the disc's.
  p.setBrush(discShine(QPointF(16, 16), 15));
  p.drawEllipse(QRectF(1, 1, 30, 30));
  // The centre is a white 8-pixel circle painted over the shine; it keeps the grey outline pen.
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(12, 12, 8, 8));
  return pm;
}

// A filing cabinet of three drawers, each with its label and handle, for the CD binder pages.
QPixmap fileCabinetPicture() {
  QPixmap pm = transparent(64, 64);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(200, 206, 222));
  p.drawRoundedRect(QRectF(12, 4, 40, 56), 3, 3);
  for (int drawer = 0; drawer < 3; ++drawer) {
    // Drawer tops are at 8, 25.5 and 43; each drawer is 14 high, so the last ends at 57, inside
    // the cabinet's bottom at 60.
    const double top = 8 + drawer * 17.5;
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(226, 230, 240));
    p.drawRect(QRectF(16, top, 32, 14));
    p.setBrush(Qt::white);
    p.setPen(QPen(kRule, 1));
    p.drawRect(QRectF(26, top + 2, 12, 4));  // the label
    p.setPen(QPen(kGold, 2.5));
    p.drawLine(QPointF(27, top + 10), QPointF(37, top + 10));  // the handle
  }
  return pm;
}

// A luggage tag with a written label, for the labels the program designs and prints.
QPixmap labelIcon() {
  QPixmap pm = transparent(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tag;
  // The tag's point is at the left, at (2, 16), and its body is the rectangle from x 10 to 30.
  tag.moveTo(2, 16);
  tag.lineTo(10, 6);
  tag.lineTo(30, 6);
  tag.lineTo(30, 26);
  tag.lineTo(10, 26);
  tag.closeSubpath();
  tag.addEllipse(QRectF(7, 14, 4, 4));  // the eyelet, a hole under the odd-even rule
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(Qt::white);
  p.drawPath(tag);
  p.setPen(QPen(kRule, 1));
  // Three ruled lines, at y 12, 17 and 22.
  for (int y = 12; y <= 22; y += 5)
    p.drawLine(14, y, 27, y);
  p.setPen(QPen(kGold, 2));
  // A short gold stroke above the ruled lines stands for the label's written heading.
  p.drawLine(QPointF(14, 10), QPointF(22, 10));
  return pm;
}

// A page of numbered entries, each a small note and a line: the playlists.
QPixmap playlistIcon() {
  QPixmap pm = transparent(32, 32);
  QPainter p(&pm);
  drawSheet(p, QRectF(4, 2, 24, 28));
  // The rows' base lines are at y 10, 18.5 and 27.
  for (int row = 0; row < 3; ++row) {
    const double base = 10 + row * 8.5;  // a quarter note's head sits on the entry's line
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(7, base - 3, 5, 3.5));
    // The stem runs from 6 to 1 pixels above the base line, at the head's right end.
    p.drawRect(QRectF(11, base - 6, 1.2, 5));
    p.setPen(QPen(kRule, 1.5));
    p.drawLine(QPointF(15, base), QPointF(25, base));
  }
  return pm;
}

// A light bulb with its glow and screw base: the tip of the day.
QPixmap bulbPicture() {
  QPixmap pm = transparent(48, 64);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(QPointF(24, 22), 22);
  glow.setColorAt(0, QColor(255, 244, 170));
  glow.setColorAt(1, kGold);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(glow);
  QPainterPath glass;
  glass.addEllipse(QRectF(6, 2, 36, 36));
  QPainterPath neck;
  neck.moveTo(14, 32);
  neck.lineTo(34, 32);
  neck.lineTo(31, 46);
  neck.lineTo(17, 46);
  neck.closeSubpath();
  // The glass and neck are united into one path, so the seam between them is not stroked.
  p.drawPath(glass.united(neck));
  p.setBrush(kRule);
  // Three base rings, 4 high, at y 46, 50 and 54, fill y 46 to 58; the ink tip below takes 58 to
  // 62.
  for (int y = 46; y <= 54; y += 4)
    p.drawRoundedRect(QRectF(16, y, 16, 4), 2, 2);
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(20, 58, 8, 4), 2, 2);
  return pm;
}

}  // namespace

// All sizes are fractions of `size`. For 32 the rounded square starts at 0.64 with a corner radius
// of 5.76, and the disc has radius 9.6 around (20.48, 19.84).
void DrawProgramIcon(QPainter& p, int size) {
  const double s = size;
  // This save and restore keeps the background's pen and brush from reaching the note drawn last,
  // on top of the disc.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(nightSky(s));
  p.drawRoundedRect(QRectF(s * 0.02, s * 0.02, s * 0.96, s * 0.96), s * 0.18, s * 0.18);
  const QPointF discCenter(s * 0.64, s * 0.62);
  QPainterPath disc;
  disc.addEllipse(discCenter, s * 0.30, s * 0.30);
  disc.addEllipse(discCenter, s * 0.07, s * 0.07);  // the hole, by the odd-even rule
  p.setBrush(discShine(discCenter, s * 0.30));
  p.drawPath(disc);
  p.restore();
  drawNote(p, QRectF(s * 0.10, s * 0.08, s * 0.50, s * 0.80), kGold);
}

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn separately rather than scaled, so small icons keep their curves sharp.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap pm = transparent(size, size);
    QPainter p(&pm);
    DrawProgramIcon(p, size);
    // The painter is ended so the drawing is finished before the pixmap is copied into the icon.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

void RegisterArtwork() {
  // The names match the pictures FrameToolbar names, such as "NOTEPAGE.ICO" and the logo's
  // "kvx98nte.gif".
  rt::registerPicture("kvx98nte.gif", frameLogo);
  rt::registerPicture("kvx98-3.gif", splashPicture);
  rt::registerPicture("NOTE.ICO", noteIcon);
  rt::registerPicture("NOTEPAGE.ICO", notePageIcon);
  rt::registerPicture("SMCD.ICO", cdIcon);
  rt::registerPicture("LABEL.ICO", labelIcon);
  rt::registerPicture("FILECAB.GIF", fileCabinetPicture);
  rt::registerPicture("PLAYLIST.ICO", playlistIcon);
  rt::registerPicture("bulb.gif", bulbPicture);
  QGuiApplication::setWindowIcon(ProgramIcon());
}
