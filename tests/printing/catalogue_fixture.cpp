/*
 * Sets up the list-report tests: SetUp creates each database file empty, resets the report
 * settings and sends the printer to a PDF file in the workspace, and the record helpers fill the
 * files through write(), one transaction a call. start() runs a report on a thread of its own
 * while the test answers its windows with criteria(), print() and the pick helpers, and finished()
 * then waits for it to end. The printed file is read back afterwards through the external
 * pdftotext and pdftoppm tools: as lines, as words with their boxes, or as the ink colour inside a
 * box.
 */
#include "tests/printing/catalogue_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/files/transaction.h"
#include "platform/runtime/program.h"
#include "platform/runtime/threads.h"
#include "printing/printing.h"
#include "shell/shell.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/support/ui_driver.h"

namespace test {
namespace {

// Adds a record to `file` for each of `count`, filled by `fill(i)`, in one transaction.
void write(files::File& file, int count, const std::function<void(int)>& fill) {
  ASSERT_TRUE(OpenFile(file));
  ASSERT_TRUE(files::beginTransaction(2000, {&file}).ok());
  for (int i = 0; i < count; ++i) {
    // Cleared first, so a field one record sets does not carry over into the next.
    file.record().clear();
    fill(i);
    ASSERT_TRUE(file.add().ok());
  }
  // Ends the transaction begun above; with a count of 0 nothing is added, but the file is still
  // opened and the empty transaction committed.
  ASSERT_TRUE(files::commit().ok());
  CloseFile(file);
}

}  // namespace

void CatalogueTest::SetUp() {
  // Set before LoadPreferences, which reads it.
  SettingsFileName = "KVXPro98.INI";
  LoadPreferences();
  clearRecordBuffers();
  // create() makes each file afresh, so no records are left from an earlier test.
  for (files::File* f : databaseFiles())
    ASSERT_TRUE(f->create().ok());
  HandQueryWizardItsTexts();
  // A fixed starting point for the report questions; tests change these to try the other choices.
  ReportStyle = "Standard";
  ReportPreview = 0;
  ReportCustomFont = 0;
  SelectedOrAll = "All";
  ReportSelection = QString();
  // Every print goes to printed.pdf in the workspace, the file the printed* readers open.
  rt::printer().setOutputFormat(QPrinter::PdfFormat);
  rt::printer().setOutputFileName(ws.file("printed.pdf"));
}

void CatalogueTest::TearDown() {
  // Closing the open windows lets a run still waiting on one of them go on to its end before done
  // is waited for.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->close();
  runUntil([this] { return done; });
  // Then any thread still running is given up, and the printer's file and the settings file name
  // are cleared for the next test.
  rt::abandonAll();
  rt::printer().setOutputFileName(QString());
  SettingsFileName.clear();
}

void CatalogueTest::categories(const QStringList& names) {
  write(Categories, int(names.size()), [&](int i) {
    // Category i is numbered i + 1.
    CAT.CategoryID = i + 1;
    CAT.Category = names[i];
  });
}

void CatalogueTest::songs(const std::vector<Song>& list) {
  write(Cantorix, int(list.size()), [&](int i) {
    const Song& s = list[i];
    // Songs are numbered 1, 2, ... in the order given, the numbers albumId and playlist entries
    // refer to.
    MUS.ID = i + 1;
    MUS.Artist = s.artist;
    MUS.Title = s.title;
    MUS.Mix = s.mix;
    MUS.Album = s.album;
    MUS.Media = s.media;
    MUS.FileNumber = s.fileNumber;
    MUS.CategoryID = s.category;
    MUS.ChartNumber = s.chart;
    MUS.BeatsPerMinute = s.bpm;
    MUS.UserDefinedKeyField = s.userKey;
    MUS.ReleaseDate = s.release;
    MUS.TrackNumber = s.track;
    // Zero seconds stays 0; otherwise e.g. 260 seconds is stored as 26001.
    MUS.Time = s.seconds > 0 ? s.seconds * 100 + 1 : 0;
    MUS.AlbumID = s.albumId;
    MUS.Skips = s.skips;
    MUS.DoNotPlay = s.doNotPlay;
    MUS.Side = s.side;
    MUS.AdditionalInformation1 = s.note;
  });
}

void CatalogueTest::albums(const std::vector<AlbumEntry>& list) {
  write(Album, int(list.size()), [&](int i) {
    const AlbumEntry& a = list[i];
    ALB.AlbumID = i + 1;
    ALB.Artist = a.artist;
    ALB.Album = a.album;
    ALB.Media = a.media;
    ALB.FileNumber = a.fileNumber;
    ALB.CategoryID = a.category;
    ALB.AssociatedWavFile = a.wavFile;
    ALB.AssociatedImage = a.image;
  });
}

void CatalogueTest::playlist(int id, const QString& description, const std::vector<Entry>& entries) {
  // The master record first, then the entries with the seq each is given; an empty list adds no
  // entry.
  write(PlaylistMaster, 1, [&](int) {
    PLD.PlaylistID = id;
    PLD.PlaylistDescription = description;
  });
  write(PlaylistDetails, int(entries.size()), [&](int i) {
    PLA.PlaylistID = id;
    PLA.PlaylistSeq = entries[i].seq;
    PLA.ID = entries[i].song;
    PLA.PlaylistNotes = entries[i].notes;
  });
}

std::function<void()> CatalogueTest::forPlaylist(void (*report)(), int id, const QString& description) {
  // Captured by value, the lambda fills the PlaylistMaster buffer on the thread that runs it, just
  // before the report reads it.
  return [report, id, description] {
    PLD.PlaylistID = id;
    PLD.PlaylistDescription = description;
    report();
  };
}

void CatalogueTest::start(std::function<void()> procedure) {
  // Removed first, so text read after a run that prints nothing is not left over from the run
  // before.
  QFile::remove(ws.file("printed.pdf"));
  // Cleared before the thread starts, so finished() cannot see the previous run's true.
  done = false;
  response = 0;
  rt::start([this, procedure] {
    // Reset on the run's own thread; whatever the procedure leaves there is copied into response
    // for the test.
    GlobalResponse = NoResponse;
    procedure();
    response = GlobalResponse;
    done = true;
  });
}

bool CatalogueTest::finished() {
  // False when the run has not ended within the limit of 20000.
  return runUntil([this] { return done; }, 20000);
}

void CatalogueTest::criteria(const QString& style, const QString& include, const QString& selection) {
  ASSERT_TRUE(waitForWindow("Report Criteria"));
  QWidget* w = window("Report Criteria");
  click(button(w, style));
  click(button(w, include));
  // The selection goes into the window's first line edit.
  if (include == "Selected") enter(w->findChild<QLineEdit*>(), selection);
  click(button(w, "&Ok"));
}

void CatalogueTest::print() {
  // Fails unless the preview question shows up and is answered.
  ASSERT_TRUE(answer("No", "Do you wish to PREVIEW this Report?"));
}

void CatalogueTest::pickCategory(const QString& name) {
  ASSERT_TRUE(waitForWindow("Categories"));
  QWidget* w = window("Categories");
  const std::vector<QStringList> rows = listRows(w);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].value(0) == name) clickRow(w, int(i));
  click(button(w, "&Select"));
}

void CatalogueTest::allRecords() {
  ASSERT_TRUE(waitForWindow("Saved Queries"));
  QWidget* w = window("Saved Queries");
  const std::vector<QStringList> rows = listRows(w);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].value(0) == "All Records") clickRow(w, int(i));
  click(button(w, "&Select"));
}

std::vector<QStringList> CatalogueTest::printedPages() const {
  QProcess p;
  // -layout keeps the columns in place with runs of spaces between them; the text comes on
  // standard output.
  p.start("pdftotext", {"-layout", ws.file("printed.pdf"), "-"});
  p.waitForFinished(30000);
  std::vector<QStringList> pages;
  // pdftotext ends each page with a form feed; lines are trimmed, and blank lines and blank pages
  // dropped, so a blank page gets no entry.
  for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split('\f')) {
    QStringList lines;
    for (const QString& line : page.split('\n'))
      // Ligatures ("ﬁ") as the letters they join.
      if (!line.trimmed().isEmpty()) lines << line.trimmed().normalized(QString::NormalizationForm_KC);
    if (!lines.isEmpty()) pages.push_back(lines);
  }
  return pages;
}

QString CatalogueTest::printedText() const {
  QStringList all;
  for (const QStringList& page : printedPages())
    all << page.join('\n');
  return all.join('\n');
}

std::vector<CatalogueTest::Word> CatalogueTest::printedWords() const {
  QProcess p;
  p.start("pdftotext", {"-bbox", ws.file("printed.pdf"), "-"});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // Matches either the start of a page or one word with its four coordinates and its text; the
  // page starts are what number the words' pages.
  static const QRegularExpression kTag(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  int page = 0;
  for (const QRegularExpressionMatch& m : kTag.globalMatch(html)) {
    if (m.captured(0) == "<page ") {
      // The first page tag makes page 1, so every word carries its page counted from 1.
      ++page;
      continue;
    }
    words.push_back({page, m.captured(5).normalized(QString::NormalizationForm_KC),
                     QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

QColor CatalogueTest::printedColour(const Word& word) const {
  // Rendered at 2 dots a point, 144 dots an inch, so a box given in points is doubled to find its
  // pixels.
  constexpr int kDotsPerPoint = 2;
  const QString image = ws.file("page");
  QProcess p;
  p.start("pdftoppm",
          {"-r", QString::number(72 * kDotsPerPoint), "-png", "-singlefile", "-f", QString::number(word.page),
           "-l", QString::number(word.page), ws.file("printed.pdf"), image});
  p.waitForFinished(30000);
  const QImage page(image + ".png");
  const QRect box = QRectF(word.box.topLeft() * kDotsPerPoint, word.box.bottomRight() * kDotsPerPoint)
                        .toAlignedRect()
                        .intersected(page.rect());
  QColor strongest = Qt::white;
  int most = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // 765 is three times 255: white has no ink, black has 765, pure red (255, 0, 0) has 510. The
      // pixel with the most ink wins; a box with nothing darker than white gives white.
      const int ink = 765 - c.red() - c.green() - c.blue();
      if (ink > most) {
        most = ink;
        strongest = c;
      }
    }
  return strongest;
}

bool sameColour(const QColor& a, const QColor& b) {
  constexpr int kSmoothing = 24;
  // Each channel may differ by up to 24, e.g. (128, 0, 0) matches (140, 10, 0) but not (160, 0,
  // 0).
  return qAbs(a.red() - b.red()) <= kSmoothing && qAbs(a.green() - b.green()) <= kSmoothing &&
         qAbs(a.blue() - b.blue()) <= kSmoothing;
}

bool holdsInOrder(const QString& line, const QStringList& parts) {
  qsizetype at = 0;
  for (const QString& part : parts) {
    // Each part is searched from just past the previous match, so parts cannot overlap; an empty
    // list always holds.
    at = line.indexOf(part, at);
    if (at < 0) return false;
    at += part.size();
  }
  return true;
}

}  // namespace test
