/*
 * Reads and writes xmcd disc entries. ParseXmcd splits the text into KEY=value lines, collects
 * track titles and extras by their index and other keys by name, and unescapes the values only
 * after repeated keys are joined. MatchOfXmcd turns an entry into a CdMatch by splitting "artist /
 * title" texts. BuildXmcd writes a disc's frame offsets and length as comments, then the match's
 * keys, escaping each value and spreading a long one over repeated lines of the same key.
 */
#include "albums/xmcd.h"

#include <QRegularExpression>
#include <map>
#include <tuple>

namespace {

constexpr int kMostTracks = 99;
// Key, '=' and value together may take this many UTF-8 bytes, the CRLF not counted: a DTITLE line
// leaves 249 bytes for its value.
constexpr int kLongestLine = 256;

QString unescaped(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    // A backslash that is the last character is kept as it is.
    if (c != '\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar next = value[++i];
    // A backslash before n gives a newline and before t a tab; before any other character it gives
    // that character, so two backslashes give one.
    out += next == 'n' ? QChar('\n') : next == 't' ? QChar('\t') : next;
  }
  return out;
}

QString escaped(const QString& value) {
  QString out;
  // Carriage returns are dropped; backslash, newline and tab become two-character escapes.
  for (const QChar c : value) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c != '\r')
      out += c;
  }
  return out;
}

// "KEY=value" lines, the value split so that no line is longer than the format allows (in UTF-8
// bytes), never inside an escape or a character.
void appendKey(QString& out, const QString& key, const QString& value) {
  const QString text = escaped(value);
  const qsizetype room = kLongestLine - key.toUtf8().size() - 1;
  qsizetype at = 0;
  // A do-while, so an empty value still writes one "KEY=" line.
  do {
    qsizetype end = at, bytes = 0;
    while (end < text.size()) {
      // A surrogate pair or an escape is measured and moved as one unit, so a line never ends
      // between its halves.
      const bool pair = (text[end].isHighSurrogate() || text[end] == '\\') && end + 1 < text.size();
      const qsizetype n = pair ? 2 : 1;
      const qsizetype b = text.mid(end, n).toUtf8().size();
      if (bytes + b > room) break;
      bytes += b;
      end += n;
    }
    out += key + '=' + text.mid(at, end - at) + "\r\n";
    at = end;
  } while (at < text.size());
}

// TTITLE12 -> 12; -1 when the key is not `prefix` followed by a track index the format allows.
int trackIndex(const QString& key, const QString& prefix) {
  if (!key.startsWith(prefix)) return -1;
  bool ok = false;
  const int n = key.mid(prefix.size()).toInt(&ok);
  // The number must be written plainly: TTITLE01 gives -1, as does TTITLE99.
  return ok && n >= 0 && n < kMostTracks && QString::number(n) == key.mid(prefix.size()) ? n : -1;
}

void put(std::vector<QString>& list, int index, const QString& value) {
  // The list grows to reach the index, leaving empty entries in any gap, and a repeated key
  // appends to what is already there.
  if (int(list.size()) <= index) list.resize(index + 1);
  list[index] += value;
}

// "artist / title"; without the separator both are the whole text.
std::pair<QString, QString> split(const QString& text) {
  const qsizetype at = text.indexOf(" / ");
  if (at < 0) return {text.trimmed(), text.trimmed()};
  return {text.left(at).trimmed(), text.mid(at + 3).trimmed()};
}

}  // namespace

std::optional<XmcdEntry> ParseXmcd(const QString& text, QString* error) {
  const QStringList lines = text.split(QRegularExpression("\r\n|\n|\r"));
  // The first line must start with "# xmcd", in any case, once trimmed.
  if (lines.isEmpty() || !lines.first().trimmed().startsWith("# xmcd", Qt::CaseInsensitive)) {
    *error = "it is not an xmcd entry";
    return std::nullopt;
  }
  XmcdEntry e;
  std::map<QString, QString> keys;
  for (const QString& line : lines) {
    // Only lines whose very first character is # count as comments.
    if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) {
      *error = "it holds a line that is not KEY=value";
      return std::nullopt;
    }
    // The key is trimmed and upper-cased but the value is kept whole, so the pieces of a split
    // value join exactly before unescaping.
    const QString key = line.left(eq).trimmed().toUpper();
    const QString value = line.mid(eq + 1);
    if (int n = trackIndex(key, "TTITLE"); n >= 0)
      put(e.trackTitles, n, value);
    else if (int m = trackIndex(key, "EXTT"); m >= 0)
      put(e.trackExtras, m, value);
    else
      keys[key] += value;
  }
  if (!keys.count("DISCID") || !keys.count("DTITLE")) {
    *error = "its DISCID or DTITLE is missing";
    return std::nullopt;
  }
  for (const QString& id : keys["DISCID"].split(',', Qt::SkipEmptyParts))
    e.discIds << id.trimmed().toLower();
  e.title = unescaped(keys["DTITLE"]).trimmed();
  e.year = unescaped(keys["DYEAR"]).trimmed();
  e.genre = unescaped(keys["DGENRE"]).trimmed();
  e.extd = unescaped(keys["EXTD"]);
  for (QString& t : e.trackTitles)
    t = unescaped(t).trimmed();
  for (QString& t : e.trackExtras)
    t = unescaped(t);
  return e;
}

CdMatch MatchOfXmcd(const XmcdEntry& entry, const QString& source) {
  CdMatch m;
  m.source = source;
  std::tie(m.artist, m.album) = split(entry.title);
  const int year = entry.year.toInt();
  // A year outside 1 to 2999, or text that is not a number, becomes 0.
  m.year = year > 0 && year < 3000 ? year : 0;
  m.genre = entry.genre;
  m.compilation = IsVariousArtists(m.artist);
  for (const QString& t : entry.trackTitles) {
    CdMatch::Track track;
    // On a compilation, a title without " / " is given no artist of its own.
    if (m.compilation && t.contains(" / "))
      std::tie(track.artist, track.title) = split(t);
    else
      track.title = t;
    m.tracks.push_back(track);
  }
  return m;
}

QString BuildXmcd(const DiscToc& disc, const CdMatch& match, const QString& submittedVia) {
  QString out = "# xmcd\r\n#\r\n# Track frame offsets:\r\n";
  for (int offset : disc.offsets)
    out += QString("#\t%1\r\n").arg(offset);
  out += QString("#\r\n# Disc length: %1 seconds\r\n#\r\n# Revision: 0\r\n").arg(disc.seconds());
  out += "# Submitted via: " + submittedVia + "\r\n#\r\n";
  appendKey(out, "DISCID", disc.cddbId);
  appendKey(out, "DTITLE", match.artist + " / " + match.album);
  appendKey(out, "DYEAR", match.year > 0 ? QString::number(match.year) : QString());
  appendKey(out, "DGENRE", match.genre);
  // Titles are written from index 0; a compilation's titles carry the track's artist.
  for (int i = 0; i < int(match.tracks.size()); ++i) {
    const CdMatch::Track& t = match.tracks[i];
    appendKey(out, QString("TTITLE%1").arg(i), match.compilation ? t.artist + " / " + t.title : t.title);
  }
  // The extra-data and play-order keys are written empty.
  appendKey(out, "EXTD", QString());
  for (int i = 0; i < int(match.tracks.size()); ++i)
    appendKey(out, QString("EXTT%1").arg(i), QString());
  appendKey(out, "PLAYORDER", QString());
  return out;
}
