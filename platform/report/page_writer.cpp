#include "platform/report/page_writer.h"

#include <QFontDatabase>
#include <QPainter>

#include "platform/picture/day_numbers.h"
#include "platform/picture/picture.h"

namespace report {
namespace {

constexpr double kUnitsPerPoint = 1000.0 / 72.0;

// Fonts the layouts name, as the machine has them: metric-compatible families where they exist.
void substituteFamilies() {
  static const bool done = [] {
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Small Fonts", {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"});
    return true;
  }();
  (void)done;
}

QString pageFileName(const QString& folder, int number) {
  return QString("%1/page%2.kvxpage").arg(folder).arg(number, 6, 10, QChar('0'));
}

int alignmentFlags(Align a) {
  switch (a) {
    case Align::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

QFont qtFont(const Font& font) {
  substituteFamilies();
  QFont f(font.family);
  f.setPixelSize(qMax(1, int(font.points * kUnitsPerPoint + 0.5)));
  f.setWeight(QFont::Weight(qBound(100, font.weight, 900)));
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeOut);
  return f;
}

PageWriter::PageWriter(const Layout& layout, const QString& folder, const QDate& today)
    : layout_(layout), folder_(folder), today_(today) {}

PageWriter::~PageWriter() {
  if (painter_) painter_->end();
}

void PageWriter::beginPage() {
  picture_ = std::make_unique<QPicture>();
  picture_->setBoundingRect(QRect(QPoint(0, 0), layout_.page));
  painter_ = std::make_unique<QPainter>(picture_.get());
  painter_->setRenderHint(QPainter::TextAntialiasing);
  const int top = layout_.margins.top();
  drawBand(layout_.header, top);
  y_ = top + layout_.header.height;
}

bool PageWriter::endPage() {
  if (!painter_) return true;
  drawBand(layout_.footer, layout_.page.height() - layout_.margins.bottom() - layout_.footer.height);
  painter_->end();
  painter_.reset();
  picture_->setBoundingRect(QRect(QPoint(0, 0), layout_.page));
  const QString file = pageFileName(folder_, int(pages_.size()) + 1);
  const bool saved = picture_->save(file);
  picture_.reset();
  if (saved) pages_ << file;
  return saved;
}

void PageWriter::detail() {
  const int bottom = layout_.page.height() - layout_.margins.bottom() - layout_.footer.height;
  if (painter_ && y_ + layout_.detail.height > bottom) endPage();
  if (!painter_) beginPage();
  drawBand(layout_.detail, y_);
  y_ += layout_.detail.height;
}

void PageWriter::drawBand(const Band& band, int top) {
  QPainter& p = *painter_;
  const int left = layout_.margins.left();
  for (const Item& item : band.items) {
    const int x = left + item.x, y = top + item.y;
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Box) {
      p.setPen(QPen(Qt::black, item.pen));
      p.setBrush(Qt::NoBrush);
      if (item.kind == ItemKind::Line)
        p.drawLine(x, y, x + item.width, y + item.height);
      else
        p.drawRect(x, y, item.width, item.height);
      continue;
    }
    QString shown = item.text;
    if (item.kind == ItemKind::Field)
      shown = pic::format(item.value ? item.value() : QVariant(), item.picture);
    else if (item.kind == ItemKind::PageNumber)
      shown = pic::format(qlonglong(pages_.size() + 1), item.picture);
    else if (item.kind == ItemKind::Date)
      shown = pic::format(qlonglong(pic::dayNumber(today_)), item.picture);
    if (shown.isEmpty()) continue;
    const QFont font = qtFont(item.font);
    p.setFont(font);
    p.setPen(item.font.colour);
    const int height = qMax(item.height, QFontMetrics(font, picture_.get()).height());
    // A text as wide as it is, unless the item has a width (then it is cut there).
    const int width = item.width > 0 ? item.width : layout_.page.width();
    const QRect area = item.align == Align::Right && item.width <= 0 ? QRect(x - width, y, width, height)
                                                                     : QRect(x, y, width, height);
    p.save();
    if (item.width > 0) p.setClipRect(area);
    p.drawText(area, alignmentFlags(item.align) | Qt::TextSingleLine, shown);
    p.restore();
  }
}

bool drawPage(QPainter& painter, const QString& pageFile, const QRectF& target) {
  QPicture page;
  if (!page.load(pageFile)) return false;
  const QRect bounds = page.boundingRect();
  if (bounds.isEmpty()) return false;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / bounds.width(), target.height() / bounds.height());
  painter.drawPicture(0, 0, page);
  painter.restore();
  return true;
}

QSize pageSize(const QString& pageFile) {
  QPicture page;
  if (!page.load(pageFile)) return QSize();
  return page.boundingRect().size();
}

}  // namespace report
