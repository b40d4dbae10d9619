/*
 * Tests how reports are laid out into page files and turned into PDF files and printed copies.
 * NumberedLines holds a layout whose field lambdas read its `record` member, and `write` steps
 * `record` as it calls `detail`, so each line shows its own number. The tests check PDF text, word
 * positions and embedded fonts by running the external pdftotext and pdffonts programs through
 * `run`. Page sizes and positions are in thousandths of an inch.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/picture/day_numbers.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "platform/report/page_writer.h"
#include "platform/runtime/program.h"
#include "tests/support/workspace.h"

namespace {

// A report of numbered lines: the title and a heading above, the number and the page below.
struct NumberedLines {
  // The field lambdas capture `this`, so a copy of this object would still read the original's
  // `record`.
  int record = 0;
  report::Layout layout{
      .name = "Numbered",
      .header = {.height = 500,
                 .items = {report::text(0, 0, "Numbered Lines", {.points = 14, .weight = 700}),
                           report::text(0, 300, "Line", {}), report::line(0, 480, 7500, 480)}},
      .detail = {.height = 200,
                 .items = {report::field(0, 0, 2000, "@s20",
                                         [this] { return QString("Line %1").arg(record); }, {}),
                           report::field(
                               2500, 0, 800, "@n5b", [this] { return qlonglong(record % 3); }, {},
                               report::Align::Right)}},
      .footer = {.height = 300,
                 .items = {report::date(0, 0, 2000, {}), report::pageNumber(6500, 0, 1000, {})}}};

  // Lays out `count` records into `folder`.
  QStringList write(int count, const QString& folder) {
    report::PageWriter writer(layout, folder, QDate(2026, 12, 12));
    for (record = 1; record <= count; ++record)
      writer.detail();
    EXPECT_TRUE(writer.endPage());
    return writer.pages();
  }
};

QString run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  // Gives an empty string if the program cannot start or runs past 30 seconds; only standard
  // output is returned.
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF file.
QStringList pdfPages(const QString& pdf) {
  // pdftotext ends each page with a form feed, including the last, so the final empty piece is
  // dropped.
  QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

TEST(ReportPages, RecordsFillPagesBetweenHeaderAndFooter) {
  QTemporaryDir folder;
  NumberedLines report;
  // 11 inches less the margins (0.4 each), the header (0.5) and footer (0.3): 47 lines of 0.2.
  const QStringList pages = report.write(100, folder.path());
  ASSERT_EQ(pages.size(), 3);
  for (const QString& page : pages) {
    EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    EXPECT_EQ(report::pageSize(page), QSize(8500, 11000));
  }
  NumberedLines empty;
  // A separate folder keeps the empty report's result from mixing with the three pages already
  // written.
  EXPECT_TRUE(empty.write(0, folder.path() + "/none").isEmpty()) << "no record, no page";
}

TEST(ReportPages, APdfHasEveryPageWithItsTexts) {
  test::Workspace ws;
  NumberedLines report;
  const QStringList pages = report.write(100, ws.dataDir());
  QString error;
  ASSERT_TRUE(report::writePdf(pages, ws.file("numbered.pdf"), &error)) << error.toStdString();
  const QStringList text = pdfPages(ws.file("numbered.pdf"));
  ASSERT_EQ(text.size(), 3);
  const struct {
    int page;
    const char* first;
    const char* last;
    const char* number;
  } expected[] = {{0, "Line 1", "Line 47", "Page +1"},
                  {1, "Line 48", "Line 94", "Page +2"},
                  {2, "Line 95", "Line 100", "Page +3"}};
  const auto has = [](const QString& text, const QString& pattern) {
    return text.contains(QRegularExpression("\\b" + pattern + "\\b"));
  };
  for (const auto& e : expected) {
    const QString& t = text[e.page];
    EXPECT_TRUE(t.contains("Numbered Lines")) << e.page;
    EXPECT_TRUE(has(t, e.first) && has(t, e.last)) << t.toStdString();
    EXPECT_TRUE(has(t, e.number)) << t.toStdString();
    EXPECT_TRUE(t.contains("December 12, 2026")) << "today's date in the footer";
  }
  EXPECT_FALSE(has(text[0], "Line 48"));
}

TEST(ReportPages, PrintedCopiesComeCollatedOrPageByPage) {
  test::Workspace ws;
  NumberedLines report;
  // 60 records over 47 lines a page make two pages.
  const QStringList pages = report.write(60, ws.dataDir());  // two pages
  QPrinter& printer = rt::printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const struct {
    bool collate;
    QStringList order;  // the page numbers as printed
  } cases[] = {{true, {"1", "2", "1", "2"}}, {false, {"1", "1", "2", "2"}}};
  for (const auto& c : cases) {
    printer.setOutputFileName(ws.file("printed.pdf"));
    QString error;
    ASSERT_TRUE(report::printPages(pages, 2, c.collate, &error)) << error.toStdString();
    QStringList order;
    for (const QString& page : pdfPages(ws.file("printed.pdf")))
      order << page.section("Page", -1).trimmed();
    EXPECT_EQ(order, c.order) << c.collate;
  }
  // `rt::printer()` gives back a reference that outlives this test, so its output file is cleared.
  printer.setOutputFileName(QString());
}

// The fonts the layouts name are drawn in installed fonts of their metrics (Liberation Sans, which
// the set-up installs), or else in the system's sans-serif; the PDF says which fonts it embeds.
TEST(ReportPages, TheLayoutsFontsAreDrawnInFontsOfTheirMetricsOrTheSystemsSansSerif) {
  const QString liberation = QFontDatabase::families().contains("Liberation Sans")
                                 ? QString("Liberation Sans")
                                 : QFontInfo(QFont("sans-serif")).family();
  const struct {
    const char* named;
    QString drawn;
  } cases[] = {{"Arial", liberation}, {"MS Sans Serif", liberation}, {"Small Fonts", liberation}};
  test::Workspace ws;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    EXPECT_EQ(QFontInfo(report::qtFont({.family = c.named})).family(), c.drawn);
    const report::Layout layout{
        .detail = {.height = 200, .items = {report::text(0, 0, "Drawn", {.family = c.named})}}};
    report::PageWriter writer(layout, ws.dataDir(), QDate(2026, 12, 12));
    writer.detail();
    ASSERT_TRUE(writer.endPage());
    QString error;
    ASSERT_TRUE(report::writePdf(writer.pages(), ws.file("fonts.pdf"), &error)) << error.toStdString();
    // pdffonts lists embedded font names without spaces, so the spaces are removed from the family
    // before searching.
    EXPECT_TRUE(run("pdffonts", {ws.file("fonts.pdf")}).contains(QString(c.drawn).remove(' ')))
        << run("pdffonts", {ws.file("fonts.pdf")}).toStdString();
    // Removes this case's page file from the shared data folder before the next case writes its
    // own.
    QFile::remove(writer.pages().front());
  }
}

// A value wider than its column ends at the column's edge, in whole characters, clear of the next
// column.
TEST(ReportPages, AFieldWiderThanItsColumnIsCutAtTheColumnsEdge) {
  test::Workspace ws;
  const report::Font font{.family = "Arial", .points = 10};
  const QString wide = "Wonderful Wide Words Which Will Not Fit";
  const report::Layout layout{
      .margins = {500, 400, 500, 400},
      .detail = {.height = 200,
                 .items = {report::field(
                               0, 0, 1000, "@s50", [wide] { return wide; }, font),
                           report::field(
                               1100, 0, 1000, "@s50", [] { return QString("Neighbour"); }, font)}}};
  report::PageWriter writer(layout, ws.dataDir(), QDate(2026, 12, 12));
  writer.detail();
  ASSERT_TRUE(writer.endPage());
  QString error;
  ASSERT_TRUE(report::writePdf(writer.pages(), ws.file("cut.pdf"), &error)) << error.toStdString();
  // Each word with its box in points (1/72 inch) from the page's left edge.
  const QString boxes = run("pdftotext", {"-bbox", ws.file("cut.pdf"), "-"});
  const QRegularExpression word(
      "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  QStringList firstColumn;
  double firstRight = 0;
  bool neighbour = false;
  for (const QRegularExpressionMatch& m : word.globalMatch(boxes)) {
    if (m.captured(3) == "Neighbour") {
      neighbour = true;
    } else {
      firstColumn << m.captured(3);
      firstRight = qMax(firstRight, m.captured(2).toDouble());
    }
  }
  EXPECT_TRUE(neighbour);
  EXPECT_TRUE(wide.startsWith(firstColumn.join(' '))) << firstColumn.join(' ').toStdString();
  EXPECT_LT(firstColumn.join(' ').size(), wide.size()) << "cut";
  EXPECT_GT(firstColumn.join(' ').size(), 10) << "as much as fits";
  // The column ends at the 500 margin plus the 1000 width, which is 1.5 inches or 108 points; half
  // a point of slack is allowed. The neighbour starts at 1600, or 115.2 points.
  EXPECT_LE(firstRight, (500 + 1000) * 72 / 1000.0 + 0.5) << "within the column";
}

}  // namespace
