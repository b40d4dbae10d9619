#include "platform/files/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/text/encoding.h"

namespace files {
namespace {

// How much is read from the file at a time.
constexpr qsizetype kChunk = 1 << 16;

struct Scan {
  bool utf8 = true;
  bool nul = false;
};

// One pass over the whole file, a piece at a time.
Scan scan(QFile& f) {
  f.seek(0);
  Scan out;
  encoding::Utf8Check check;
  while (!f.atEnd()) {
    const QByteArray piece = f.read(kChunk);
    if (piece.isEmpty()) break;
    if (out.utf8) out.utf8 = check.feed(piece);
    out.nul = out.nul || piece.contains('\0');
  }
  out.utf8 = out.utf8 && check.valid();
  return out;
}

QString padded(const Field& f) {
  QString text = f.isText() ? f.value().toString() : QString::number(f.value().toLongLong());
  if (f.width() > 0) {
    text = fitText(text, f.width());
    // Widths count characters; QString::size() counts UTF-16 units.
    const qsizetype chars = text.toUcs4().size();
    if (chars < f.width()) text += QString(f.width() - chars, ' ');
  }
  return text;
}

}  // namespace

TextFile::TextFile(Record& record, const char* label, const QString& name)
    : record_(record), label_(QString::fromLatin1(label)), name_(name) {}

QString TextFile::path() const {
  QString p = name_;
  p.replace('\\', '/');
  return QDir::current().absoluteFilePath(p);
}

Status TextFile::open(Access access) {
  if (file_.isOpen()) return Status::error(kFileAlreadyOpen);
  file_.setFileName(path());
  if (!file_.exists()) return Status::error(kFileNotFound);
  // A device or a pipe has no lines to count on: it might never end.
  if (!QFileInfo(file_).isFile()) return Status::error(kAccessDenied, "Not a regular file");
  // Unbuffered: reading goes through the buffer here, and a line is written with one write.
  const auto mode =
      QIODevice::Unbuffered |
      (access == Access::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite | QIODevice::Append);
  if (!file_.open(mode)) return Status::error(kAccessDenied, file_.errorString());
  access_ = access;
  size_ = file_.size();
  const Scan found = scan(file_);
  windows1252_ = !found.utf8;
  holdsNul_ = found.nul;
  set();
  return Status::success();
}

Status TextFile::create() {
  QFile f(path());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return Status::error(kAccessDenied, f.errorString());
  return Status::success();
}

void TextFile::close() {
  file_.close();
  buffer_.clear();
  bufferAt_ = 0;
}

void TextFile::fill(qint64 at, qint64 count) {
  if (at < bufferAt_ || at > bufferAt_ + buffer_.size()) {
    buffer_.clear();
    bufferAt_ = at;
  } else if (at - bufferAt_ >= kChunk) {
    // What lies before `at` has been taken; the buffer keeps no more than a line and a chunk.
    buffer_.remove(0, at - bufferAt_);
    bufferAt_ = at;
  }
  while (bufferAt_ + buffer_.size() < at + count) {
    if (!file_.seek(bufferAt_ + buffer_.size())) return;
    const QByteArray more = file_.read(qMax(kChunk, at + count - bufferAt_ - buffer_.size()));
    if (more.isEmpty()) return;
    buffer_ += more;
  }
}

void TextFile::set() {
  readAt_ = 0;
  if (!file_.isOpen()) return;
  fill(0, 3);
  if (buffer_.startsWith("\xEF\xBB\xBF")) readAt_ = 3;
}

Status TextFile::next() {
  if (!file_.isOpen()) return Status::error(kFileNotOpen);
  fill(readAt_, 1);
  if (readAt_ >= bufferAt_ + buffer_.size()) return Status::error(kNoRecord);
  // Offsets in the file: the bytes before `scanned` hold no line end; `end` is where the line ends.
  qint64 scanned = readAt_, end = readAt_;
  for (bool atEnd = false;;) {
    const char* data = buffer_.constData();
    const char* stop = data + buffer_.size();
    const char* hit =
        std::find_if(data + (scanned - bufferAt_), stop, [](char c) { return c == '\n' || c == '\r'; });
    end = bufferAt_ + (hit - data);
    if (lineLimit_ > 0 && end - readAt_ > lineLimit_) return Status::error(kLineTooLong);
    const qint64 bufferEnd = bufferAt_ + buffer_.size();
    // A CR may be the first half of CR LF: the byte after it decides.
    if (hit != stop && (*hit == '\n' || end + 1 < bufferEnd || atEnd)) break;
    if (hit == stop && atEnd) break;  // a last line without an end
    scanned = end;
    fill(readAt_, bufferEnd - readAt_ + kChunk);
    atEnd = bufferAt_ + buffer_.size() == bufferEnd;
  }
  const char* data = buffer_.constData() - bufferAt_;  // indexed by offsets in the file
  const qint64 bufferEnd = bufferAt_ + buffer_.size();
  const int endLength = end == bufferEnd                                                    ? 0
                        : data[end] == '\r' && end + 1 < bufferEnd && data[end + 1] == '\n' ? 2
                                                                                            : 1;
  const QByteArrayView bytes(data + readAt_, end - readAt_);
  line_ = windows1252_ ? encoding::fromWindows1252(bytes) : QString::fromUtf8(bytes);
  lineEnd_ = QString::fromLatin1(data + end, endLength);
  position_ = readAt_;
  readAt_ = end + endLength;
  split(line_);
  return Status::success();
}

void TextFile::split(const QString& line) {
  const auto& fields = record_.fields();
  if (fields.empty()) return;
  if (fields.size() == 1) {
    fields[0]->setValue(line);
    return;
  }
  const QList<uint> chars = line.toUcs4();
  qsizetype at = 0;
  for (Field* f : fields) {
    const qsizetype w = f->width() > 0 ? f->width() : chars.size() - at;
    const qsizetype n = qBound<qsizetype>(0, qMin(w, chars.size() - at), chars.size());
    const QString part = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + at), n);
    at += n;
    if (f->isText())
      f->setValue(part);
    else
      f->setValue(part.trimmed().toLongLong());
  }
}

QString TextFile::lineOf() const {
  QString line;
  for (const Field* f : record_.fields())
    line += padded(*f);
  return line;
}

Status TextFile::add() {
  return addLine(lineOf());
}

Status TextFile::addLine(const QString& text) {
  if (!file_.isOpen()) return Status::error(kFileNotOpen);
  if (access_ == Access::ReadOnly) return Status::error(kAccessDenied);
  const QByteArray bytes = (text + "\r\n").toUtf8();
  position_ = file_.size();
  if (file_.seek(position_) && file_.write(bytes) == bytes.size()) return Status::success();
  // A line is there whole or not at all: what a failed write left of it goes again.
  const Status failed = Status::error(kAccessDenied, file_.errorString());
  (void)file_.resize(position_);  // when even that fails, the error above is the one to tell
  return failed;
}

}  // namespace files
