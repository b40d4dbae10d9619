/*
 * Runs the song report end to end against a small songs file and reads back what it printed. Each
 * test fills the file through songs(), starts RunReport on a separate thread through start(), and
 * drives the criteria, progress, preview and font windows as a user would. It then waits for that
 * thread and checks the request result left in response. Printed output is checked by extracting
 * text from printed.pdf with pdftotext, so that tool must be on the path; the preview test also
 * needs pdfinfo. Every test uses the same layout from spec(), which keys on the artist or, with
 * spec(true), on the tempo.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/files/transaction.h"
#include "platform/runtime/program.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "printing/printing.h"
#include "printing/report_run.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/printing/catalogue_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

// One song to store: only the artist and the tempo vary between tests, and a tempo left out stays
// 0.
struct Song {
  const char* artist;
  int bpm = 0;
};

class ReportRun : public test::CatalogueTest {
 protected:
  void songs(const std::vector<Song>& list) {
    ASSERT_TRUE(OpenFile(Cantorix));
    // All adds go into one transaction over the songs file and are committed together; a failed
    // ASSERT returns before the commit.
    ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
    int id = 0;
    for (const Song& s : list) {
      // Clearing the record buffer first keeps fields of the previous song, such as its tempo, out
      // of the next one.
      MUS.clear();
      // IDs run 1, 2, 3 … in list order, so four songs get IDs 1 to 4; every song has the title
      // "Song", so only the artist and the tempo tell them apart.
      MUS.ID = ++id;
      MUS.Artist = s.artist;
      MUS.Title = "Song";
      MUS.BeatsPerMinute = s.bpm;
      ASSERT_TRUE(Cantorix.add().ok());
    }
    ASSERT_TRUE(files::commit().ok());
    CloseFile(Cantorix);
  }
  // A list of songs by artist (or by tempo): one line a song, the artist and the tempo.
  static ReportSpec spec(bool byTempo = false) {
    // Both detail fields share this 9-point font, while the title line uses 14 points.
    const report::Font body{.points = 9};
    // The selection field is the text a typed prefix is matched against: the artist, or the tempo
    // written as a decimal number, so tempo 150 is matched as "150". Both keys share one fontKey,
    // which also names the stored font entries.
    return {
        .noun = byTempo ? "BPMs" : "artists",
        .files = {&Cantorix},
        .file = &Cantorix,
        .key = byTempo ? &Cantorix.KeyBeatsPerMinute : &Cantorix.SongsByArtist,
        .selectionField =
            [byTempo] { return byTempo ? QString::number(MUS.BeatsPerMinute) : MUS.Artist.str(); },
        .layout = {.header = {.height = 400,
                              .items = {report::text(0, 0, "Songs of the Test", {.points = 14})}},
                   .detail = {.height = 200,
                              .items = {report::field(
                                            0, 0, 3000, "@s50", [] { return MUS.Artist.value(); }, body),
                                        report::field(
                                            3500, 0, 800, "@n4", [] { return MUS.BeatsPerMinute.value(); },
                                            body, report::Align::Right)}},
                   .footer = {.height = 300, .items = {report::pageNumber(6500, 0, 1000, body)}}},
        .fontKey = "MUS:SongsByArtist"};
  }
  void start(const ReportSpec& s) {
    // Reset before each run, since a test may start several runs one after another.
    done = false;
    // The spec is captured by value, so the thread keeps its own copy after the caller's spec()
    // result is gone.
    rt::start([this, s] {
      // Written on the report thread; every test reads it only after finished() has succeeded.
      response = RunReport(s);
      done = true;
    });
  }
  // The criteria window, as the user leaves it.
  void criteria(const char* include, const QString& selection, const char* button = "&Ok") {
    ASSERT_TRUE(test::waitForWindow("Report Criteria"));
    QWidget* w = test::window("Report Criteria");
    test::click(test::button(w, include));
    // Text is entered only for "Selected", because under "All" the entry field is disabled.
    if (QString(include) == "Selected") test::enter(w->findChild<QLineEdit*>(), selection);
    test::click(test::button(w, button));
  }
  // The artists printed, in order, read back from the printed file.
  QStringList printed() {
    QProcess p;
    // With -layout the printed columns stay apart, and "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", ws.file("printed.pdf"), "-"});
    p.waitForFinished(30000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
      // Keeps what comes before the first run of two or more spaces: "ABBA      0" gives "ABBA",
      // while the single space in "The Beatles" or "BEE GEES" does not split the name.
      const QString artist = line.section(QRegularExpression(" {2,}"), 0, 0).trimmed();
      // Blank lines, the header title and the page-number footer are dropped, leaving one entry
      // per detail line.
      if (!artist.isEmpty() && artist != "Songs of the Test" && !artist.startsWith("Page")) lines << artist;
    }
    return lines;
  }
};

TEST_F(ReportRun, TheSelectionIsAPrefixOfTheKeyFieldInAnyCase) {
  // "BEE GEES" and "Beatles" start with "be" in some letter case, "The Beatles" only contains it,
  // and "ABBA" lacks it.
  songs({{"Beatles"}, {"The Beatles"}, {"BEE GEES"}, {"ABBA"}});
  const struct {
    const char* include;
    const char* selection;
    QStringList artists;
  } cases[] = {{"Selected", "be", {"BEE GEES", "Beatles"}},
               {"Selected", "", {"ABBA", "BEE GEES", "Beatles", "The Beatles"}},
               {"All", "be", {"ABBA", "BEE GEES", "Beatles", "The Beatles"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.include, c.selection).toStdString());
    start(spec());
    criteria(c.include, c.selection);
    ASSERT_TRUE(finished());
    EXPECT_EQ(response, RequestCompleted);
    QStringList sorted = printed();
    // Sorted because only the set of artists is checked here. QStringList::sort is case-sensitive,
    // so "BEE GEES" comes before "Beatles".
    sorted.sort();
    EXPECT_EQ(sorted, c.artists);
  }
}

TEST_F(ReportRun, ANumberKeyIsSelectedByItsText) {
  // Selection "1" is matched against the tempo as text, so 1, 10, 19, 100 and 150 match while 5,
  // 20 and 200 do not. In tempo order that prints A, C, D, F, G.
  songs({{"A", 1}, {"B", 5}, {"C", 10}, {"D", 19}, {"E", 20}, {"F", 100}, {"G", 150}, {"H", 200}});
  // The criteria window is accepted unchanged below, so the result rests on these stored values.
  SelectedOrAll = "Selected";
  ReportSelection = "1";
  start(spec(true));
  ASSERT_TRUE(test::waitForWindow("Report Criteria"));
  test::click(test::button(test::window("Report Criteria"), "&Ok"));
  ASSERT_TRUE(finished());
  EXPECT_EQ(printed(), QStringList({"A", "C", "D", "F", "G"}));
}

TEST_F(ReportRun, ChoosingAllKeepsTheSelectionTextForLater) {
  songs({{"ABBA"}});
  start(spec());
  ASSERT_TRUE(test::waitForWindow("Report Criteria"));
  QWidget* w = test::window("Report Criteria");
  auto* entry = w->findChild<QLineEdit*>();  // under "Select artists that start with:"
  EXPECT_TRUE(test::window("Report Criteria")->findChild<QLabel*>() != nullptr);
  // Under "All" the entry cannot be typed in.
  EXPECT_FALSE(entry->isEnabled()) << "All: no selection";
  test::click(test::button(w, "Selected"));
  EXPECT_TRUE(entry->isEnabled());
  test::enter(entry, "be");
  test::click(test::button(w, "All"));
  EXPECT_FALSE(entry->isEnabled());
  EXPECT_EQ(entry->text(), "be") << "the text stays";
  test::click(test::button(w, "Cancel"));
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCancelled);
  // The typed text is stored even though the run was cancelled.
  EXPECT_EQ(ReportSelection.str(), "be");
}

TEST_F(ReportRun, NothingPrintedSaysSoAndACancelBeforeAnyLineSaysNothing) {
  // Twenty thousand songs keep the read going long enough for the progress window to be cancelled
  // before it ends.
  std::vector<Song> many(20000, {"Zed"});
  songs(many);
  // With preview on, a run that selects nothing ends with "Nothing to Preview." instead of a page.
  ReportPreview = 1;
  // Every song is read but none selected: no page.
  start(spec());
  criteria("Selected", "abba");
  ASSERT_TRUE(test::answer("OK", "Nothing to Preview."));
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCancelled);
  // Cancelled while reading, before any line: no second question and no message.
  start(spec());
  criteria("Selected", "abba");
  ASSERT_TRUE(test::waitForWindow("Generating Report"));
  test::click(test::button(test::window("Generating Report"), "Cancel"));
  ASSERT_TRUE(test::answer("Yes", "Are you sure you want to CANCEL this Report?"));
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_TRUE(test::messageTexts().isEmpty());
}

TEST_F(ReportRun, ACustomFontIsKeptOnlyWhenChosen) {
  songs({{"ABBA"}});
  ReportCustomFont = 1;
  // False runs first: a rejected dialog must leave no font entries, and the accepted run must then
  // write all four. In the other order, entries written by the accepted run could still be there
  // when the rejected run is checked.
  for (const bool chosen : {false, true}) {
    start(spec());
    criteria("All", QString());
    QFontDialog* dialog = nullptr;
    // Looks through the top-level widgets until a visible font dialog appears.
    ASSERT_TRUE(test::runUntil([&dialog] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFontDialog*>(w); d && d->isVisible()) dialog = d;
      return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->windowTitle(), "Select Custom Font for Report");
    // accept and reject are QDialog slots, so this closes the dialog as OK or Cancel would.
    QMetaObject::invokeMethod(dialog, chosen ? "accept" : "reject");
    ASSERT_TRUE(finished());
    EXPECT_EQ(response, RequestCompleted) << "the report prints either way";
    const QStringList entries = {"FontNamePrintMUS:SongsByArtist", "FontSizePrintMUS:SongsByArtist",
                                 "FontColorPrintMUS:SongsByArtist", "FontStylePrintMUS:SongsByArtist"};
    // Each entry name is a prefix followed by the spec's fontKey.
    for (const QString& entry : entries)
      EXPECT_EQ(!settings::read(SettingsFileName, "Fonts", entry).isEmpty(), chosen) << entry.toStdString();
  }
}

TEST_F(ReportRun, ThePreviewSavesThePagesAsPdfAndTheWorkingDirectoryComesBack) {
  std::vector<Song> list;
  for (int i = 0; i < 100; ++i)
    list.push_back({"Artist"});
  songs(list);
  ReportPreview = 1;
  const QString home = QDir::currentPath();
  ReportSpec s = spec();
  // Moves the current directory during the run; the test then checks that the run puts it back.
  s.prepare = [this] { QDir::setCurrent(ws.configDir()); };  // as a printer dialog may
  start(s);
  criteria("All", QString());
  ASSERT_TRUE(test::waitForWindow("Report Preview"));
  QWidget* preview = test::window("Report Preview");
  ASSERT_TRUE(test::trigger(preview, "Save as &PDF..."));
  ASSERT_TRUE(test::chooseFile(ws.file("saved.pdf")));
  ASSERT_TRUE(test::trigger(preview, "E&xit"));
  ASSERT_TRUE(finished());
  // Leaving the preview without printing ends as RequestCancelled.
  EXPECT_EQ(response, RequestCancelled) << "previewed, not printed";
  EXPECT_EQ(QDir::currentPath(), home);
  QProcess info;
  info.start("pdfinfo", {ws.file("saved.pdf")});
  info.waitForFinished(30000);
  // pdfinfo reports the page count; the header, 100 detail lines and footer must come to exactly 3
  // pages.
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
}

}  // namespace
