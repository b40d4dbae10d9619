#include "platform/files/sql_functions.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/text_functions.h"

namespace files {
namespace {

QString textArg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return textOfNumber(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return textOfNumber(sqlite3_value_double(v));
    case SQLITE_NULL:
      return QString();
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return QString::fromUtf8(text, sqlite3_value_bytes(v));
    }
  }
}

QVariant numberArg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    case SQLITE_NULL:
      return qlonglong(0);
    default:
      return numberValueOfText(textArg(v));
  }
}

qint64 wholeArg(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
  const QVariant n = numberArg(v);
  return n.typeId() == QMetaType::Double ? intValue(n.toDouble()) : n.toLongLong();
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, const QVariant& n) {
  if (n.typeId() == QMetaType::Double)
    sqlite3_result_double(ctx, n.toDouble());
  else
    sqlite3_result_int64(ctx, n.toLongLong());
}

// Upper case of the code points written in one or two UTF-8 bytes (U+0000 to U+07FF), in UTF-8, as
// upperText gives them, and the most bytes any of them takes. Upper case maps each code point on its
// own, so a text of these code points is upper-cased a code point at a time without going through
// QString.
struct ShortUpperCases {
  std::vector<QByteArray> of = std::vector<QByteArray>(0x800);
  qsizetype longest = 1;
};

const ShortUpperCases& shortUpperCases() {
  static const ShortUpperCases table = [] {
    ShortUpperCases t;
    for (char32_t c = 0; c < 0x800; ++c) {
      t.of[c] = upperText(QString::fromUcs4(&c, 1)).toUtf8();
      t.longest = std::max(t.longest, t.of[c].size());
    }
    return t;
  }();
  return table;
}

// Texts whose code points are all below U+0800, the common case, upper-cased from their bytes into
// `out`; false for any other text, which goes the long way.
bool upperShortText(const unsigned char* in, int length, std::string* out) {
  const ShortUpperCases& upper = shortUpperCases();
  out->resize(size_t(length) * size_t(upper.longest));  // every code point takes a byte at least
  char* to = out->data();
  for (int i = 0; i < length;) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      *to++ = char(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < length && (in[i + 1] & 0xC0) == 0x80) {
      const QByteArray& u = upper.of[((b & 0x1F) << 6) | (in[i + 1] & 0x3F)];
      to = std::copy(u.begin(), u.end(), to);
      i += 2;
    } else {
      return false;
    }
  }
  out->resize(size_t(to - out->data()));
  return true;
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
    // One buffer for every call: a scan upper-cases a text per record.
    static std::string upper;
    if (upperShortText(sqlite3_value_text(a[0]), sqlite3_value_bytes(a[0]), &upper)) {
      sqlite3_result_text(ctx, upper.data(), int(upper.size()), SQLITE_TRANSIENT);
      return;
    }
  }
  resultText(ctx, upperText(textArg(a[0])));
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  resultText(ctx, lowerText(textArg(a[0])));
}

void clipFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  resultText(ctx, clipText(textArg(a[0])));
}

void lenFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  sqlite3_result_int64(ctx, lengthOfText(textArg(a[0])));
}

void subFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  resultText(ctx, subText(textArg(a[0]), wholeArg(a[1]), wholeArg(a[2])));
}

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Whether the bytes are well-formed UTF-8: then a match of their bytes is a match of their code
// points, which start where a byte is no continuation byte.
bool isWellFormedUtf8(const unsigned char* s, int length) {
  return QByteArrayView(s, length).isValidUtf8();
}

// inString with step 1 on two texts, found in their UTF-8 bytes; nullopt when they are not both
// well-formed UTF-8.
std::optional<qint64> inStringUtf8(sqlite3_value* subValue, sqlite3_value* textValue, qint64 start) {
  const auto* sub = sqlite3_value_text(subValue);
  const int subLength = sqlite3_value_bytes(subValue);
  const auto* text = sqlite3_value_text(textValue);
  const int length = sqlite3_value_bytes(textValue);
  if (!isWellFormedUtf8(sub, subLength) || !isWellFormedUtf8(text, length)) return std::nullopt;
  if (subLength == 0) return 0;
  qint64 position = 1;  // of the code point at byte `at`
  int at = 0;
  for (; position < start && at < length; ++position)
    for (++at; at < length && isContinuation(text[at]); ++at) {
    }
  const auto* found =
      static_cast<const unsigned char*>(memmem(text + at, size_t(length - at), sub, size_t(subLength)));
  if (!found) return 0;
  for (const unsigned char* p = text + at; p < found; ++p)
    if (!isContinuation(*p)) ++position;
  return position;
}

void inStringFn(sqlite3_context* ctx, int n, sqlite3_value** a) {
  const qint64 step = n > 2 ? wholeArg(a[2]) : 1, start = n > 3 ? wholeArg(a[3]) : 1;
  if (step == 1 && sqlite3_value_type(a[0]) == SQLITE_TEXT && sqlite3_value_type(a[1]) == SQLITE_TEXT)
    if (const std::optional<qint64> found = inStringUtf8(a[0], a[1], start)) {
      sqlite3_result_int64(ctx, *found);
      return;
    }
  sqlite3_result_int64(ctx, inString(textArg(a[0]), textArg(a[1]), step, start));
}

void leftFn(sqlite3_context* ctx, int n, sqlite3_value** a) {
  resultText(ctx, leftText(textArg(a[0]), n > 1 ? wholeArg(a[1]) : -1));
}

void intFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  sqlite3_result_int64(ctx, wholeArg(a[0]));
}

void absFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  resultNumber(ctx, absNumber(numberArg(a[0])));
}

void numberFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  resultNumber(ctx, numberArg(a[0]));
}

void textFn(sqlite3_context* ctx, int, sqlite3_value** a) {
  resultText(ctx, textArg(a[0]));
}

int exactCollation(void*, int na, const void* a, int nb, const void* b) {
  return compareExactUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

struct Function {
  const char* name;
  int arguments;
  void (*call)(sqlite3_context*, int, sqlite3_value**);
};

constexpr Function kFunctions[] = {
    {"kvx_upper", 1, upperFn},       {"kvx_lower", 1, lowerFn},       {"kvx_clip", 1, clipFn},
    {"kvx_len", 1, lenFn},           {"kvx_sub", 3, subFn},           {"kvx_instring", 2, inStringFn},
    {"kvx_instring", 3, inStringFn}, {"kvx_instring", 4, inStringFn}, {"kvx_left", 1, leftFn},
    {"kvx_left", 2, leftFn},         {"kvx_int", 1, intFn},           {"kvx_abs", 1, absFn},
    {"kvx_number", 1, numberFn},     {"kvx_text", 1, textFn},
};

}  // namespace

int registerSqlFunctions(sqlite3* db) {
  constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  for (const Function& f : kFunctions) {
    const int rc = sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.call, nullptr,
                                              nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return sqlite3_create_collation_v2(db, kExactCollationName, SQLITE_UTF8, nullptr, exactCollation, nullptr);
}

}  // namespace files
