// Taking a CSV line apart and putting one together, as the import and the export do.
#include "exchange/csv_line.h"

#include <gtest/gtest.h>

#include <QVariant>

#include "exchange/import_row.h"
#include "platform/picture/day_numbers.h"
#include "platform/picture/time_values.h"
#include "tests/support/qt_printers.h"

namespace {

// "q:text" for a quoted field, "u:text" for an unquoted one.
QStringList fieldsOf(const QString& line) {
  CsvFields fields(line);
  QStringList out;
  QString text;
  for (CsvFields::Kind kind; (kind = fields.next(&text)) != CsvFields::Kind::None;)
    out << (kind == CsvFields::Kind::Quoted ? "q:" : "u:") + text;
  return out;
}

TEST(CsvLine, FieldsAreTakenApartByTheirQuotesAndCommas) {
  const struct {
    const char* line;
    QStringList fields;
  } cases[] = {
      {R"("Smith, ""The"" Band",12)", {R"(q:Smith, "The" Band)", "u:12"}},
      {"a,b,,", {"u:a", "u:b", "u:"}},  // two trailing commas: a third field, empty
      {"a,b,", {"u:a", "u:b"}},         // the rest after the last comma is blank
      {"a,b,   ", {"u:a", "u:b"}},
      {" a , b", {"u: a ", "u: b"}},        // spaces are part of the text
      {R"("x"y,z)", {"q:x", "u:", "u:z"}},  // the character after a closing quote is taken to be the comma
      {R"("open, to the end)", {"q:open, to the end"}},
      {R"(ab"c,"d")", {R"(u:ab"c)", "q:d"}},
      {R"("",0)", {"q:", "u:0"}},
      {"", {}},
      {"\"two\r\nlines\",1", {"q:two\r\nlines", "u:1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fieldsOf(QString::fromUtf8(c.line)), c.fields) << c.line;
}

TEST(CsvLine, ARecordRunsOnWhileALineEndsInsideAQuotedField) {
  const struct {
    QStringList pieces;
    bool inside;
  } cases[] = {
      {{R"("a,b)"}, true},
      {{R"("a,"b)"}, false},  // closed after "a,", and the b taken to be the comma
      {{R"("a",b)"}, false},
      {{R"(x,"note)", "\r\n", "more"}, true},
      {{R"(x,"note)", "\n", R"(end",3)"}, false},
      {{R"(x,"say ""hi"")"}, true},    // the pair is a quote inside the text
      {{R"(x,"say ""hi""")"}, false},  // and the third closes it
      {{R"(ab"c)"}, false},            // a quote inside an unquoted field is text
  };
  for (const auto& c : cases) {
    QuoteTracker quotes;
    for (const QString& piece : c.pieces)
      quotes.feed(piece);
    EXPECT_EQ(quotes.insideQuotes(), c.inside) << c.pieces.join("").toStdString();
  }
}

TEST(CsvLine, FieldsArePutTogetherAsTheirPicturesSay) {
  const qint32 june1998 = pic::dayNumber(QDate(1998, 6, 15));
  CsvLineBuilder line;
  line.add(QString(R"(The "Best" of, Vol. 1   )"), "@s50");
  line.add(qlonglong(42), "@n3");
  line.add(qlonglong(0), "@n_4b");
  line.add(QString(), "@s20");
  line.add(qlonglong(june1998), "@d2");
  line.add(qlonglong(pic::timeValue(0, 3, 45)), "@t4");
  line.add(qlonglong(7), "@s3");            // a number under a text picture is quoted
  line.add(QString("Smith, John"), "@n3");  // a text with a comma cannot go bare
  line.add(QString::fromUtf8("Björk\nlive"), "@S80");
  EXPECT_EQ(line.text(), QString::fromUtf8(R"("The ""Best"" of, Vol. 1",42,0,"","06/15/1998","00:03:45","7",)"
                                           R"("Smith, John","Björk)"
                                           "\nlive\""));
  CsvLineBuilder header;
  header.addHeader("MUS:Artist");
  header.addHeader("Odd,[name] x");
  EXPECT_EQ(header.text(), R"("MUS:Artist","Odd__name  x")");
}

TEST(CsvLine, ImportedTextIsConvertedByItsPictureAndMadeAWholeNumber) {
  EXPECT_EQ(ConvertedByPicture("06/15/1998", "@d2"), QVariant(qlonglong(pic::dayNumber(QDate(1998, 6, 15)))));
  EXPECT_EQ(ConvertedByPicture("1998", "@d2"), QVariant(QString("1998"))) << "a year alone is no date";
  EXPECT_EQ(ConvertedByPicture("00:03:45", "@t4"), QVariant(qlonglong(pic::timeValue(0, 3, 45))));
  EXPECT_EQ(ConvertedByPicture("06/15/1998", "@s10"), QVariant(QString("06/15/1998")));
  EXPECT_EQ(ConvertedByPicture("12.5", "@N30.9"), QVariant(QString("12.5")));
  const struct {
    QVariant value;
    qint64 whole;
  } numbers[] = {{QString("1998"), 1998},
                 {QString(" 12abc"), 12},
                 {QString("abc"), 0},
                 {QString("-3.5"), -4},
                 {QString("2.4"), 2},
                 {QString(""), 0},
                 {qlonglong(7), 7},
                 {QString("+8"), 8},
                 {QString("99999999999999999999999"), 9200000000000000000}};
  for (const auto& n : numbers)
    EXPECT_EQ(WholeNumber(n.value), n.whole) << n.value.toString().toStdString();
}

}  // namespace
