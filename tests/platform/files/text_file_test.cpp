/*
 * Exercises TextFile, which maps a record's fixed-width fields onto lines of a text file and also
 * reads and writes whole lines through line(), lineEnd() and addLine(). Each test works in a fresh
 * workspace, creates or writes the file, opens it, then steps with next() until kNoRecord. The
 * tests cover padding and cutting fields to width, decoding with a byte order mark or as
 * Windows-1252, the three line ends and lines longer than a read, the line length limit and NUL
 * detection, lines that cannot be written whole, and device files refused at open.
 */
#include "platform/files/text_file.h"

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/workspace.h"

namespace {

// Widths 4 and 6 make each written line ten characters followed by CR LF.
struct LogRecord : files::Record {
  LogRecord() : Record("LOG") {}
  files::String<4> When{this, "When"};
  files::String<6> What{this, "What"};
};

// One 1024-wide field, so a line read lands in it whole.
struct LineRecord : files::Record {
  LineRecord() : Record("LIN") {}
  files::String<1024> Line{this, "Line"};
};

TEST(TextFile, FieldsLieAtTheirWidthsAndLinesAreAppended) {
  test::Workspace ws;
  LogRecord r;
  files::TextFile log(r, "Log", "test.LOG");
  ASSERT_TRUE(log.create().ok());
  ASSERT_TRUE(log.open().ok());
  r.When = "1";
  // Longer than the field's six: it is cut to "Ärzte-", counted in characters, while shorter
  // values such as "1" and "x" are padded with spaces to their widths.
  r.What = QString::fromUtf8("Ärzte-overlong");
  ASSERT_TRUE(log.add().ok());
  r.When = "22";
  r.What = "x";
  ASSERT_TRUE(log.add().ok());
  log.close();
  EXPECT_EQ(test::readFile(ws.file("test.LOG")), QString::fromUtf8("1   Ärzte-\r\n22  x     \r\n"));

  ASSERT_TRUE(log.open().ok());
  // Reading splits each line back by the same widths, so the cut value comes back as it was
  // stored.
  ASSERT_TRUE(log.next().ok());
  EXPECT_EQ(r.What.str(), QString::fromUtf8("Ärzte-"));
  ASSERT_TRUE(log.next().ok());
  EXPECT_EQ(r.When.str(), "22");
  // Past the last line next() reports kNoRecord.
  EXPECT_EQ(log.next().code, files::kNoRecord);
}

TEST(TextFile, ReadingSkipsAByteOrderMarkAndTakesOtherTextAsWindows1252) {
  test::Workspace ws;
  LineRecord r;
  files::TextFile csv(r, "Csv", "in.csv");
  // The leading byte order mark is skipped and the text read as UTF-8; the last line has no line
  // end and is still read.
  test::writeFile(ws.file("in.csv"), "\xEF\xBB\xBF\"Bj\xC3\xB6rk\",1\nlast");
  ASSERT_TRUE(csv.open(files::Access::ReadOnly).ok());
  ASSERT_TRUE(csv.next().ok());
  EXPECT_EQ(r.Line.str(), QString::fromUtf8("\"Björk\",1"));
  ASSERT_TRUE(csv.next().ok());
  EXPECT_EQ(r.Line.str(), "last");
  csv.close();

  // These bytes are not UTF-8 and carry no byte order mark; the expected line shows them taken as
  // Windows-1252.
  test::writeFile(ws.file("in.csv"), "Bj\xF6rk \x80 \x93quoted\x94\r\n");
  ASSERT_TRUE(csv.open(files::Access::ReadOnly).ok());
  ASSERT_TRUE(csv.next().ok());
  EXPECT_EQ(r.Line.str(), QString::fromUtf8("Björk € “quoted”"));
  // Opened ReadOnly, so adding a record is refused.
  EXPECT_EQ(csv.add().code, files::kAccessDenied);
}

// Lines as they are read, with their ends, until the end of the file.
QStringList linesOf(files::TextFile& f) {
  // A Status converts to true while a line was read; the loop ends at the first other status,
  // which must be kNoRecord and not an error.
  QStringList out;
  files::Status s;
  while ((s = f.next()))
    out << f.line() + "|" + QString(f.lineEnd()).replace("\r", "CR").replace("\n", "LF");
  EXPECT_EQ(s.code, files::kNoRecord);
  return out;
}

TEST(TextFile, LinesEndInCrLfLfOrCrAndAreReadWholeAcrossThePiecesTheFileIsReadIn) {
  test::Workspace ws;
  files::Record bare("CSV");  // no fields: only line() is wanted
  files::TextFile f(bare, "Csv", "in.csv");
  // Traced: "d\r\r\n" gives "d" ended by CR and then an empty line ended by CR LF, and the final
  // "e  " has no end at all.
  test::writeFile(ws.file("in.csv"), "a\r\nb\nc\rd\r\r\ne  ");
  ASSERT_TRUE(f.open(files::Access::ReadOnly).ok());
  EXPECT_EQ(linesOf(f), QStringList({"a|CRLF", "b|LF", "c|CR", "d|CR", "|CRLF", "e  |"}))
      << "spaces stay; a CR alone ends a line as LF alone does";
  f.close();

  // Lines far longer than a read, a CR LF split between two reads, and a last CR alone.
  const QByteArray longLine(200'000, 'x');
  // 65,535 bytes before the first CR LF, then a 200,000-byte line, then two UTF-8 bytes and a lone
  // CR at the very end.
  const QByteArray text = QByteArray(65'535, 'y') + "\r\n" + longLine + "\r\n\xC3\xA9\r";
  test::writeFile(ws.file("in.csv"), text);
  ASSERT_TRUE(f.open(files::Access::ReadOnly).ok());
  EXPECT_EQ(f.size(), text.size());
  ASSERT_TRUE(f.next().ok());
  EXPECT_EQ(f.line().size(), 65'535);
  EXPECT_EQ(f.lineEnd(), "\r\n") << "the CR and the LF were read apart";
  ASSERT_TRUE(f.next().ok());
  EXPECT_EQ(f.line(), QString::fromLatin1(longLine));
  // The offset just past the second line's end: 65,535 + 2 for the first line and 200,000 + 2 for
  // the second, 265,539 in all.
  EXPECT_EQ(f.readOffset(), 65'537 + 200'002);
  ASSERT_TRUE(f.next().ok());
  EXPECT_EQ(f.line(), QString::fromUtf8("é"));
  EXPECT_EQ(f.lineEnd(), "\r");
  // After the lone final CR nothing is left, so the offset equals the file size.
  EXPECT_EQ(f.readOffset(), text.size());
  EXPECT_EQ(f.next().code, files::kNoRecord);
  f.set();
  ASSERT_TRUE(f.next().ok());
  EXPECT_EQ(f.line().size(), 65'535) << "set() goes back to the first line";
}

TEST(TextFile, ALineOverTheLimitIsRefusedAndAFileWithANulByteIsNoText) {
  test::Workspace ws;
  files::Record bare("CSV");
  files::TextFile f(bare, "Csv", "in.csv");
  test::writeFile(ws.file("in.csv"), "short\n" + QByteArray(300'000, 'z') + "\nafter\n");
  ASSERT_TRUE(f.open(files::Access::ReadOnly).ok());
  EXPECT_FALSE(f.holdsNul());
  // With a limit of 100,000 the 300,000-byte line is refused, and each further next() refuses it
  // again instead of skipping it.
  f.setLineLimit(100'000);
  ASSERT_TRUE(f.next().ok());
  EXPECT_EQ(f.next().code, files::kLineTooLong);
  EXPECT_EQ(f.next().code, files::kLineTooLong) << "reading stays at the long line";
  // The limit counts as allowed: raising it to exactly 300,000 lets the same line through, and
  // reading goes on to "after".
  f.setLineLimit(300'000);
  ASSERT_TRUE(f.next().ok()) << "a line as long as the limit is read";
  ASSERT_TRUE(f.next().ok());
  EXPECT_EQ(f.line(), "after");
  f.close();

  // The length 8 is given so QByteArray keeps the bytes after the first NUL instead of stopping
  // there.
  test::writeFile(ws.file("in.csv"), QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "rest\n");
  ASSERT_TRUE(f.open(files::Access::ReadOnly).ok());
  EXPECT_TRUE(f.holdsNul());
}

TEST(TextFile, AddLineWritesTheTextAsItIsWithCrLf) {
  test::Workspace ws;
  files::Record bare("CSV");
  files::TextFile f(bare, "Csv", "out.csv");
  ASSERT_TRUE(f.create().ok());
  ASSERT_TRUE(f.open().ok());
  // addLine writes the text unchanged, trailing spaces and an embedded LF included, and adds only
  // CR LF; no field widths apply.
  ASSERT_TRUE(f.addLine(QString::fromUtf8("\"Björk\",  ")).ok());
  ASSERT_TRUE(f.addLine("two\nlines").ok());
  f.close();
  EXPECT_EQ(test::readFile(ws.file("out.csv")), QString::fromUtf8("\"Björk\",  \r\ntwo\nlines\r\n"));
}

TEST(TextFile, ALineThatCannotBeWrittenWholeIsTakenAwayAndDevicesDoNotOpen) {
  test::Workspace ws;
  files::Record bare("CSV");
  files::TextFile f(bare, "Csv", "out.csv");
  ASSERT_TRUE(f.create().ok());
  ASSERT_TRUE(f.open().ok());
  {
    // Within this block the file may grow to 100 bytes: the first line takes 62, the second would
    // bring it to 124.
    const test::FileSizeLimit limit(100);
    ASSERT_TRUE(f.addLine(QString(60, 'a')).ok());
    // The failed add leaves nothing of itself behind, as the read after closing shows.
    EXPECT_EQ(f.addLine(QString(60, 'b')).code, files::kAccessDenied);
  }
  f.close();
  EXPECT_EQ(test::readFile(ws.file("out.csv")), QString(60, 'a') + "\r\n") << "no half line";

  // A device such as /dev/zero is refused at open, since reading it would never reach an end.
  files::TextFile device(bare, "Csv", "/dev/zero");
  EXPECT_EQ(device.open(files::Access::ReadOnly).code, files::kAccessDenied) << "it would never end";
}

}  // namespace
