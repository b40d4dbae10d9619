// kvx98_export_icons: writes the program's icon as files of the hicolor icon theme, for installing.
//
//   kvx98_export_icons DIR NAME SIZE...
//
// writes DIR/<SIZE>x<SIZE>/apps/NAME.png for every SIZE and DIR/scalable/apps/NAME.svg. Every file is
// the drawing the program shows as its window icon (shell/artwork.h), so the desktop's icon and the
// windows' icon are one picture.
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "shell/artwork.h"
#include "shell/shell.h"

namespace {

constexpr int kSvgSize = 256;

bool fail(const QString& problem) {
  std::fputs(qPrintable("kvx98_export_icons: " + problem + "\n"), stderr);
  return false;
}

bool writePng(const QDir& dir, const QString& name, int size) {
  const QString folder = QString("%1x%1/apps").arg(size);
  if (!dir.mkpath(folder)) return fail("cannot create " + dir.filePath(folder));
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  DrawProgramIcon(p, size);
  p.end();
  const QString path = dir.filePath(folder + "/" + name + ".png");
  return image.save(path, "PNG") || fail("cannot write " + path);
}

bool writeSvg(const QDir& dir, const QString& name) {
  if (!dir.mkpath("scalable/apps")) return fail("cannot create " + dir.filePath("scalable/apps"));
  const QString path = dir.filePath("scalable/apps/" + name + ".svg");
  QSvgGenerator svg;
  svg.setFileName(path);
  // A view box and no size: the picture takes whatever size the desktop draws it at.
  svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
  svg.setTitle(kProgramTitle);
  QPainter p;
  if (!p.begin(&svg)) return fail("cannot write " + path);
  // The generator writes the painter's font into every group; without a font of a real size that
  // is font-size="-1", which SVG readers complain about. The icon itself has no text.
  QFont font;
  font.setPixelSize(12);
  p.setFont(font);
  DrawProgramIcon(p, kSvgSize);
  return p.end() || fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    fail("usage: kvx98_export_icons DIR NAME SIZE...");
    return 2;
  }
  const QDir dir(args[1]);
  const QString name = args[2];
  for (qsizetype i = 3; i < args.size(); ++i) {
    bool isNumber = false;
    const int size = args[i].toInt(&isNumber);
    if (!isNumber || size < 8 || size > 1024) {
      fail("not an icon size: " + args[i]);
      return 2;
    }
    if (!writePng(dir, name, size)) return 1;
  }
  return writeSvg(dir, name) ? 0 : 1;
}
