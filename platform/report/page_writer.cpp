#include "platform/report/page_writer.h"

#include <QDataStream>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <map>
#include <optional>

#include "platform/picture/day_numbers.h"
#include "platform/picture/picture.h"

namespace report {
namespace {

constexpr double kUnitsPerPoint = 1000.0 / 72.0;

// Installed families that stand for the fonts layouts name, in the order they are looked for: those
// of the same metrics (Liberation Sans is Arial's), and for the two Windows screen fonts, which have
// no clone, the family nearest in widths (their outline successor, Microsoft Sans Serif, keeps
// Arial's widths within a few per cent; a wider family would cut more of every column).
QStringList sameMetrics(const QString& family) {
  static const std::map<QString, QStringList> kFamilies = {
      {"arial", {"Liberation Sans", "Arimo"}},         {"ms sans serif", {"Liberation Sans", "Arimo"}},
      {"small fonts", {"Liberation Sans", "Arimo"}},   {"times new roman", {"Liberation Serif", "Tinos"}},
      {"courier new", {"Liberation Mono", "Cousine"}},
  };
  const auto it = kFamilies.find(family.toLower());
  return it == kFamilies.end() ? QStringList() : it->second;
}

QString systemSansSerif() {
  QFont f("sans-serif");
  f.setStyleHint(QFont::SansSerif);
  return QFontInfo(f).family();
}

// The longest beginning of `text`, in whole characters, that `metrics` draws within `width`.
// Shaping a text is what measuring costs; a text of Latin-1 characters whose advances (`latin1`) add
// up to a character's width less than `width` fits without it (kerning moves a pair by a fraction of
// a character, a ligature only narrows, and the drawing is clipped at the column all the same).
QString cutToWidth(const QString& text, const QFontMetricsF& metrics, const std::array<qreal, 256>& latin1,
                   int width) {
  const auto fitsUnshaped = [&] {
    qreal advances = metrics.averageCharWidth();
    for (const QChar c : text) {
      if (c.unicode() > 0xff) return false;
      advances += latin1[c.unicode()];
    }
    return advances <= width;
  };
  if (fitsUnshaped() || metrics.horizontalAdvance(text) <= width) return text;
  qsizetype fits = 0, tooLong = text.size();
  while (tooLong - fits > 1) {
    const qsizetype middle = (fits + tooLong) / 2;
    if (metrics.horizontalAdvance(text.left(middle)) <= width)
      fits = middle;
    else
      tooLong = middle;
  }
  if (fits > 0 && text.at(fits - 1).isHighSurrogate()) --fits;
  return text.left(fits);
}

// A picture's size on the page, in thousandths of an inch: its own size (by its resolution, the
// screen's 96 dots an inch when it names none) where `width` and `height` are 0, fitted into them
// keeping its proportions otherwise.
QSize imageSize(const QImage& image, int width, int height) {
  const auto thousandths = [](int dots, int dotsPerMeter) {
    const double perInch = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
    return qMax(1, int(dots * 1000.0 / perInch + 0.5));
  };
  const QSize own(thousandths(image.width(), image.dotsPerMeterX()),
                  thousandths(image.height(), image.dotsPerMeterY()));
  if (width > 0 && height > 0) return own.scaled(width, height, Qt::KeepAspectRatio);
  if (width > 0) return QSize(width, qMax(1, int(qint64(own.height()) * width / own.width())));
  if (height > 0) return QSize(qMax(1, int(qint64(own.width()) * height / own.height())), height);
  return own;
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

QString drawnFamily(const QString& family) {
  static std::map<QString, QString> drawn;  // the font database does not change while the program runs
  const auto known = drawn.find(family);
  if (known != drawn.end()) return known->second;
  const QStringList installed = QFontDatabase::families();
  QString chosen;
  if (installed.contains(family, Qt::CaseInsensitive)) chosen = family;
  for (const QString& candidate : sameMetrics(family))
    if (chosen.isEmpty() && installed.contains(candidate, Qt::CaseInsensitive)) chosen = candidate;
  if (chosen.isEmpty()) chosen = systemSansSerif();
  drawn.emplace(family, chosen);
  return chosen;
}

QFont qtFont(const Font& font) {
  QFont f(drawnFamily(font.family));
  f.setPixelSize(qMax(1, int(font.points * kUnitsPerPoint + 0.5)));
  f.setWeight(QFont::Weight(qBound(100, font.weight, 900)));
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeOut);
  return f;
}

namespace {

enum class Op : qint8 { Text = 1, Line = 2, Box = 3, Image = 4 };

// A page's texts name their font by its place in the page's font table, which holds each font once:
// a list report's page has a few fonts and hundreds of texts.
struct Command {
  Op op = Op::Text;
  QRect rect;  // a turned text's: its area on the page
  qint32 flags = 0;
  QString text;
  quint16 font = 0;  // a text's: its place in the font table
  Turn turn = Turn::None;
  qint32 pen = 0;
  QColor colour;  // a line's or a box's
  QImage image;
};

bool sameFont(const Font& a, const Font& b) {
  return a.family == b.family && a.points == b.points && a.weight == b.weight && a.italic == b.italic &&
         a.underline == b.underline && a.strikeOut == b.strikeOut && a.colour == b.colour;
}

QDataStream& operator<<(QDataStream& out, const Font& f) {
  return out << f.family << qint32(f.points) << qint32(f.weight) << f.italic << f.underline << f.strikeOut
             << f.colour;
}

QDataStream& operator>>(QDataStream& in, Font& f) {
  qint32 points = 0, weight = 0;
  in >> f.family >> points >> weight >> f.italic >> f.underline >> f.strikeOut >> f.colour;
  f.points = points;
  f.weight = weight;
  return in;
}

QDataStream& operator<<(QDataStream& out, const Command& c) {
  out << qint8(c.op) << c.rect;
  if (c.op == Op::Text)
    out << c.flags << c.text << c.font << qint8(c.turn);
  else if (c.op == Op::Image)
    out << c.image;
  else
    out << c.pen << c.colour;
  return out;
}

QDataStream& operator>>(QDataStream& in, Command& c) {
  qint8 op = 0;
  in >> op >> c.rect;
  c.op = Op(op);
  if (c.op == Op::Text) {
    qint8 turn = 0;
    in >> c.flags >> c.text >> c.font >> turn;
    c.turn = Turn(turn);
  } else if (c.op == Op::Image) {
    in >> c.image;
  } else {
    in >> c.pen >> c.colour;
  }
  return in;
}

const char kMagic[] = "KVXPAGE3";

struct PageFile {
  QSize size;
  std::vector<Font> fonts;
  std::vector<Command> commands;
};

std::optional<PageFile> readPage(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly) || f.read(8) != QByteArray(kMagic, 8)) return std::nullopt;
  const QByteArray body = qUncompress(f.readAll());
  if (body.isEmpty()) return std::nullopt;
  QDataStream in(body);
  in.setVersion(QDataStream::Qt_6_4);
  PageFile page;
  quint16 fonts = 0;
  in >> page.size >> fonts;
  page.fonts.resize(fonts);
  for (Font& font : page.fonts)
    in >> font;
  quint32 count = 0;
  in >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    Command c;
    in >> c;
    if (c.op == Op::Text && c.font >= page.fonts.size()) return std::nullopt;
    page.commands.push_back(std::move(c));
  }
  if (in.status() != QDataStream::Ok) return std::nullopt;
  return page;
}

}  // namespace

struct PageWriter::Page {
  std::vector<Font> fonts;
  std::vector<Command> commands;

  quint16 fontIndex(const Font& font) {
    for (size_t i = 0; i < fonts.size(); ++i)
      if (sameFont(fonts[i], font)) return quint16(i);
    fonts.push_back(font);
    return quint16(fonts.size() - 1);
  }
};

PageWriter::PageWriter(const Layout& layout, const QString& folder, const QDate& today)
    : layout_(layout), folder_(folder), today_(today) {}

PageWriter::~PageWriter() = default;

void PageWriter::beginPage() {
  page_ = std::make_unique<Page>();
  drawBand(layout_.header, layout_.margins.top());
  y_ = bodyTop();
}

bool PageWriter::endPage() {
  if (!page_) return true;
  drawBand(layout_.footer, layout_.page.height() - layout_.margins.bottom() - layout_.footer.height);
  const QString file = pageFileName(folder_, int(pages_.size()) + 1);
  QByteArray body;
  QDataStream out(&body, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << layout_.page << quint16(page_->fonts.size());
  for (const Font& font : page_->fonts)
    out << font;
  out << quint32(page_->commands.size());
  for (const Command& c : page_->commands)
    out << c;
  page_.reset();
  // The fastest compression: a list page's texts repeat their rectangles, flags and fonts, and the
  // run's folder may well be in memory (a tmpfs), where a million songs would hold most of a gigabyte.
  const QByteArray packed = qCompress(body, 1);
  QFile f(file);
  const bool saved = out.status() == QDataStream::Ok && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                     f.write(kMagic, 8) == 8 && f.write(packed) == packed.size() && f.flush();
  if (saved) pages_ << file;
  return saved;
}

int PageWriter::bodyTop() const {
  return layout_.margins.top() + layout_.header.height;
}

int PageWriter::bodyBottom() const {
  return layout_.page.height() - layout_.margins.bottom() - layout_.footer.height;
}

void PageWriter::place(const Band& band) {
  if (page_ && y_ + band.height > bodyBottom())
    (void)endPage();  // a page not written is missing from the list
  if (!page_) beginPage();
  drawBand(band, y_);
  y_ += band.height;
}

void PageWriter::detail() {
  place(layout_.detail);
}

void PageWriter::closing() {
  if (!layout_.closing.items.empty()) place(layout_.closing);
}

void PageWriter::print(const Band& band) {
  place(band);
}

void PageWriter::nextSlot(int height) {
  if (!page_ || height <= 0) return;  // a new page begins with its first slot
  const int used = y_ - bodyTop();
  const int next = bodyTop() + (used + height - 1) / height * height;
  if (used > 0 && next + height > bodyBottom())
    (void)endPage();  // a page not written is missing from the list
  else
    y_ = next;
}

const QImage& PageWriter::picture(const QString& file) {
  auto it = pictures_.find(file);
  if (it == pictures_.end()) it = pictures_.emplace(file, QImage(file)).first;
  return it->second;
}

const QFontMetricsF& PageWriter::metrics(const Item& item) {
  auto it = metrics_.find(&item);
  if (it == metrics_.end()) it = metrics_.emplace(&item, QFontMetricsF(qtFont(item.font))).first;
  return it->second;
}

const std::array<qreal, 256>& PageWriter::latin1Advances(const Item& item) {
  auto it = latin1_.find(&item);
  if (it == latin1_.end()) {
    const QFontMetricsF& fm = metrics(item);
    std::array<qreal, 256> advances{};
    for (int c = 0; c < 256; ++c)
      advances[c] = fm.horizontalAdvance(QChar(c));
    it = latin1_.emplace(&item, advances).first;
  }
  return it->second;
}

void PageWriter::drawBand(const Band& band, int top) {
  const int left = layout_.margins.left();
  for (const Item& item : band.items) {
    const int x = left + item.x, y = top + item.y;
    if (item.kind == ItemKind::Image) {
      const QImage& image = picture(item.text);
      if (image.isNull()) continue;  // the space stays empty
      page_->commands.push_back({.op = Op::Image,
                                 .rect = QRect(QPoint(x, y), imageSize(image, item.width, item.height)),
                                 .image = image});
      continue;
    }
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Box) {
      page_->commands.push_back({.op = item.kind == ItemKind::Line ? Op::Line : Op::Box,
                                 .rect = QRect(x, y, item.width, item.height),
                                 .pen = item.pen,
                                 .colour = item.font.colour});
      continue;
    }
    QString shown = item.text;
    if (item.kind == ItemKind::Field)
      shown = pic::format(item.value ? item.value() : QVariant(), item.picture);
    else if (item.kind == ItemKind::PageNumber)
      shown = pic::format(qlonglong(pages_.size() + 1), item.picture);
    else if (item.kind == ItemKind::Date)
      shown = pic::format(qlonglong(pic::dayNumber(today_)), item.picture);
    const QFontMetricsF& fm = metrics(item);
    // A turned text runs along its area's height, its lines as deep as the area is wide.
    const bool turned = item.turn != Turn::None;
    const int along = turned ? item.height : item.width;
    const int across = turned ? item.width : item.height;
    int flags = alignmentFlags(item.align);
    int depth = 0;
    if (item.wrap && along > 0) {
      flags |= Qt::TextWordWrap;
      depth =
          across > 0 ? across : int(fm.boundingRect(QRectF(0, 0, along, 1e9), flags, shown).height() + 0.5);
    } else {
      // A text as long as it is, unless the item has a length (then it is cut there).
      if (along > 0) shown = cutToWidth(shown, fm, latin1Advances(item), along);
      flags |= Qt::TextSingleLine | (along > 0 ? 0 : int(Qt::TextDontClip));
      depth = qMax(across, int(fm.height() + 0.5));
    }
    if (shown.isEmpty()) continue;
    const int length = along > 0 ? along : layout_.page.width();
    QRect area = item.align == Align::Right && along <= 0 ? QRect(x - length, y, length, depth)
                                                          : QRect(x, y, length, depth);
    if (turned) area = QRect(x, y, depth, length);
    page_->commands.push_back({.op = Op::Text,
                               .rect = area,
                               .flags = flags,
                               .text = shown,
                               .font = page_->fontIndex(item.font),
                               .turn = item.turn});
  }
}

bool drawPage(QPainter& painter, const QString& pageFile, const QRectF& target) {
  const std::optional<PageFile> page = readPage(pageFile);
  if (!page || page->size.isEmpty()) return false;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / page->size.width(), target.height() / page->size.height());
  std::vector<QFont> fonts;
  for (const Font& font : page->fonts)
    fonts.push_back(qtFont(font));
  for (const Command& c : page->commands) {
    switch (c.op) {
      case Op::Text:
        painter.setFont(fonts[c.font]);
        painter.setPen(page->fonts[c.font].colour);
        if (c.turn == Turn::None) {
          painter.drawText(c.rect, c.flags, c.text);
          break;
        }
        // Turned about the area's centre, the text's own frame has the area's sides swapped.
        painter.save();
        painter.translate(QRectF(c.rect).center());
        painter.rotate(c.turn == Turn::Up ? -90 : 90);
        painter.drawText(
            QRectF(-c.rect.height() / 2.0, -c.rect.width() / 2.0, c.rect.height(), c.rect.width()), c.flags,
            c.text);
        painter.restore();
        break;
      case Op::Line:
        painter.setPen(QPen(c.colour, c.pen));
        painter.drawLine(c.rect.topLeft(), c.rect.topLeft() + QPoint(c.rect.width(), c.rect.height()));
        break;
      case Op::Box:
        painter.setPen(QPen(c.colour, c.pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(c.rect);
        break;
      case Op::Image:
        painter.drawImage(QRectF(c.rect), c.image);
        break;
    }
  }
  painter.restore();
  return true;
}

QSize pageSize(const QString& pageFile) {
  const std::optional<PageFile> page = readPage(pageFile);
  return page ? page->size : QSize();
}

}  // namespace report
