/*
 * Drives the label windows through the UI driver: creating a label from an album's popup, the
 * wizard, the change form, the favourite fonts list and form, the preview and printing. Each
 * window procedure runs on a thread of its own through start or rt::start while the test thread
 * clicks, enters text and answers messages. busyBrowse and busyWindow open a second window on the
 * same file and read its list to the end while the window under test is waiting. This checks that
 * shared record buffers read by one window do not end up in another's record. Results are read
 * back with readLabel once the window has closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "albums/albums.h"
#include "labels/labels.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "tests/labels/labels_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

class LabelWindowsTest : public test::LabelsTest {
 protected:
  // ConnectLabels runs after the fixture's own set-up, before any test starts a window procedure.
  void SetUp() override {
    LabelsTest::SetUp();
    ConnectLabels();
  }

  // The visible dialog of type D, once it shows.
  template <class D>
  static D* dialogShown() {
    // Polls the top-level widgets until a visible one of type D appears; if several match, the
    // last one seen is returned. Returns nullptr if runUntil gives up.
    D* found = nullptr;
    test::runUntil([&found] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) found = d;
      return found != nullptr;
    });
    return found;
  }
  static QWidget* waitFor(const QString& title) {
    // On failure, the message lists every open window title. The result can still be null, so
    // callers ASSERT on it.
    EXPECT_TRUE(test::waitForWindow(title))
        << title.toStdString() << " among " << test::windowTitles().join("|").toStdString();
    return test::window(title);
  }
  static QString textOf(QWidget* field) {
    // A missing or non-QLineEdit field yields "(no entry)", so a comparison fails with a readable
    // value instead of dereferencing null.
    auto* line = qobject_cast<QLineEdit*>(field);
    return line ? line->text() : QString("(no entry)");
  }
  static bool shows(QWidget* window, const QString& text) {
    // Only visible labels whose text matches exactly count, so hidden pages of a wizard or form do
    // not match.
    for (QLabel* l : window->findChildren<QLabel*>())
      if (l->isVisible() && l->text() == text) return true;
    return false;
  }
  // A second labels browse on a thread of its own, reading the labels into the shared buffer while
  // the window under test waits.
  static QWidget* busyBrowse() { return busyWindow("Browse Labels", BrowseLabels); }
  // A second `title` window of `procedure` on a thread of its own, reading its list to the end.
  static QWidget* busyWindow(const QString& title, void (*procedure)()) {
    // The titles already open are noted first, so the new window of the same title can be told
    // apart from the one under test.
    const std::vector<QWidget*> before = test::windows(title);
    rt::start(procedure);
    QWidget* other = nullptr;
    EXPECT_TRUE(test::runUntil([&] {
      for (QWidget* w : test::windows(title))
        if (std::find(before.begin(), before.end(), w) == before.end()) other = w;
      return other != nullptr;
    }));
    // Pressing End makes the second window read its list to the last record, filling the shared
    // buffer while the other window waits.
    test::keyInList(other, Qt::Key_End);
    test::settle();
    return other;
  }
  static void closeWindow(QWidget* w) {
    w->close();
    test::settle();
  }
  // The labels browse on a thread of its own, and the form changing its first label.
  QWidget* changeFirstLabel() {
    // Returns nullptr when the browse never appears, so callers can ASSERT on the form.
    start([] { BrowseLabels(); });
    QWidget* browse = waitFor("Browse Labels");
    if (!browse) return nullptr;
    test::clickRow(browse, 0);
    test::click(test::button(browse, "&Change"));
    return waitFor("Changing a Label");
  }
  void otherLabel() {
    // Stored as label 1, so the label under test is numbered 2. Its spine and inside texts would
    // show up if a shared buffer leaked into the new record.
    label(1, [] {
      LAB.LabelDescription = "Other";
      LAB.LabelType = "CD";
      LAB.CDSpine = "other spine";
      LAB.CDInsideText = "other inside";
    });
  }
};

TEST_F(LabelWindowsTest, CreateLabelFillsACassetteLabelFromTheHighlightedAlbum) {
  otherLabel();
  albums({{"Beatles, The", "Help"}, {"ABBA", "Waterloo"}});
  songs({{.artist = "Beatles, The", .title = "Help", .track = 1, .seconds = 138, .albumId = 1, .side = 1},
         {.artist = "Beatles, The",
          .title = "Yesterday",
          .track = 1,
          .seconds = 125,
          .albumId = 1,
          .side = 2}});
  start([] { BrowseAlbums(); });
  QWidget* albumsWindow = waitFor("Albums - 2 entries");
  ASSERT_TRUE(albumsWindow);
  // The popup's items come from the right-clicked row; the test waits until the popup lists them
  // before choosing one.
  test::rightClickRow(albumsWindow, 0);  // by album title: Help, then Waterloo
  ASSERT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
  ASSERT_TRUE(test::choosePopupItem("Create Label..."));
  ASSERT_TRUE(test::runUntil([] {
    return test::messageBox("The text has been updated to use this information.");
  })) << test::messageTexts().join("|").toStdString();
  // The second browse reads every label while the message box still holds the first window, and
  // only then is the message answered.
  QWidget* other = busyBrowse();
  ASSERT_TRUE(test::answer("OK", "The text has been updated"));
  closeWindow(other);

  QWidget* wizard = waitFor("Add Label Wizard");
  ASSERT_TRUE(wizard);
  test::click(test::button(wizard, "&Next"));
  EXPECT_EQ(textOf(test::fieldByPrompt(wizard, "&Description:")), "Help - The Beatles");
  EXPECT_EQ(test::fieldByPrompt(wizard, "&Spine:"), nullptr) << "a cassette has no spine";
  test::click(test::button(wizard, "&Next"));
  // For a cassette, Next goes from the description page straight to side A, skipping the cover
  // pages.
  EXPECT_TRUE(shows(wizard, "What are the songs on Side A of the cassette?"))
      << "the cover pages passed over";
  test::click(test::button(wizard, "&Next"));
  test::click(test::button(wizard, "&Finish"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Add Label Wizard"); }))
      << test::messageTexts().join("|").toStdString();

  // The new label is 2 because otherLabel already holds 1. Its side lists are built from the
  // album's songs, as in FillLabelFromAlbum.
  ASSERT_TRUE(readLabel(2));
  EXPECT_EQ(LAB.LabelType.str(), "Cassette");
  EXPECT_EQ(LAB.LabelDescription.str(), "Help - The Beatles");
  EXPECT_EQ(LAB.CassetteTitle.str(), "Help\nThe Beatles");
  EXPECT_EQ(LAB.CassetteContentsA.str(), "  1. Help (2:18)");
  EXPECT_EQ(LAB.CassetteContentsB.str(), "  1. Yesterday (2:05)");
  EXPECT_EQ(int(LAB.AlbumID), 1);
  ASSERT_TRUE(readLabel(1));
  EXPECT_EQ(LAB.CDSpine.str(), "other spine") << "the other label is untouched";
}

TEST_F(LabelWindowsTest, TheWizardMakesItsLabelAtOnceAndCancelTakesItAway) {
  const auto startWizard = [this] {
    start([] {
      // The request is set on the procedure's thread before LabelWizard, which reads it when it
      // opens.
      GlobalRequest = InsertRecord;
      LabelWizard();
    });
    return waitFor("Add Label Wizard");
  };
  QWidget* wizard = startWizard();
  ASSERT_TRUE(wizard);
  // The record exists while the wizard is open, and Cancel deletes it again, bringing the count
  // back to 0.
  EXPECT_EQ(storedLabels(), 1) << "numbered and added as the wizard opens";
  test::click(test::button(wizard, "Cancel"));
  ASSERT_TRUE(finished());
  EXPECT_EQ(storedLabels(), 0);

  wizard = startWizard();
  test::click(test::button(wizard, "CD"));
  test::click(test::button(wizard, "&Next"));
  EXPECT_TRUE(test::fieldByPrompt(wizard, "&Spine:")) << "a CD has a spine";
  test::click(test::button(wizard, "&Next"));
  test::click(test::button(wizard, "&Next"));
  test::click(test::button(wizard, "&Finish"));
  // Finishing without a description is refused. After OK, the wizard is back on the description
  // page, so the two Next clicks again reach Finish.
  ASSERT_TRUE(test::answer("OK", "Please enter a description of the label."));
  test::enter(test::fieldByPrompt(wizard, "&Description:"), "Mine");
  test::click(test::button(wizard, "&Next"));
  test::click(test::button(wizard, "&Next"));
  test::click(test::button(wizard, "&Finish"));
  ASSERT_TRUE(finished()) << test::messageTexts().join("|").toStdString();
  ASSERT_TRUE(readLabel(1));
  EXPECT_EQ(LAB.LabelType.str(), "CD");
  EXPECT_EQ(LAB.LabelDescription.str(), "Mine");
  EXPECT_EQ(LAB.ImageSize.str(), "Thumbnail");
  EXPECT_EQ(int(LAB.ImageSizeX), 1000);
  EXPECT_EQ(LAB.ImageSizeY.str(), "1000");
  EXPECT_EQ(int(LAB.ImagePositionX), 6792) << "the picture defaults";
  EXPECT_EQ(int(LAB.ImagePositionY), 8052);
}

TEST_F(LabelWindowsTest, TheFormPicksAFavouriteFontWhileAnotherBrowseReadsAndSavesItsOwnLabel) {
  otherLabel();
  fonts({{"Arial", 12, 255, 700}});
  start([] { BrowseLabels(); });
  QWidget* browse = waitFor("Browse Labels");
  ASSERT_TRUE(browse);
  test::click(test::button(browse, "&Add"));
  QWidget* form = waitFor("Adding a Label");
  ASSERT_TRUE(form);
  test::enter(test::fieldByPrompt(form, "&Description:"), "Mine");
  test::enter(test::fieldByPrompt(form, "&Spine:"), "Spine words");
  ASSERT_TRUE(test::chooseTab(form, "Front Cover"));
  EXPECT_TRUE(shows(form, "Default Font"));
  test::click(test::button(form, "&Select Font"));
  QWidget* fontsWindow = waitFor("Favorite Fonts");
  ASSERT_TRUE(fontsWindow);
  // The second browse reads its labels while the fonts list is open over the form, so the form's
  // own label must survive that reading.
  QWidget* other = busyBrowse();
  test::clickRow(fontsWindow, 0);
  test::click(test::button(fontsWindow, "&Select"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Favorite Fonts"); }));
  closeWindow(other);
  // The font list keeps its layout under an entry of its own, with no design beside it.
  EXPECT_FALSE(settings::read(".\\POSITION.INI", "SelectFont", "?Browse:1").isEmpty());
  EXPECT_TRUE(settings::read(".\\POSITION.INI", "SelectFont", "SRCFOriginal?Browse:1").isEmpty());
  EXPECT_TRUE(shows(form, "Arial, 12  Colour:  255  Style:  700"));
  test::click(test::button(form, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Adding a Label"); }))
      << test::messageTexts().join("|").toStdString();
  ASSERT_TRUE(readLabel(2));
  EXPECT_EQ(LAB.LabelDescription.str(), "Mine");
  EXPECT_EQ(LAB.CDSpine.str(), "Spine words");
  // An empty inside text shows that "other inside", read by the busy browse, did not reach the new
  // record.
  EXPECT_EQ(LAB.CDInsideText.str(), "") << "not the other label's text";
  EXPECT_EQ(int(LAB.CDInsideTextFontID), 1);

  // A second label of the same description is refused; given up, it goes.
  test::click(test::button(browse, "&Add"));
  form = waitFor("Adding a Label");
  test::enter(test::fieldByPrompt(form, "&Description:"), "Mine");
  test::click(test::button(form, "&OK"));
  // A duplicate description is refused with a message naming KeyLabelDescription. Cancelling then
  // discards the record, so only the two saved labels remain.
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("KeyLabelDescription"); }))
      << test::messageTexts().join("|").toStdString();
  ASSERT_TRUE(test::answer("OK", "KeyLabelDescription"));
  test::click(test::button(form, "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Adding a Label"); }));
  EXPECT_EQ(storedLabels(), 2);
}

TEST_F(LabelWindowsTest, FavouriteFontsComeFromTheFontDialogOrByHandAndNeverTwice) {
  fonts({{"Courier New", 10}});
  files::Long chosen;
  start([this, &chosen] { withFiles([&chosen] { SelectFont(chosen); }); });
  QWidget* list = waitFor("Favorite Fonts");
  ASSERT_TRUE(list);
  for (int attempt = 0; attempt < 2; ++attempt) {
    test::click(test::button(list, "&Add"));
    QFontDialog* dialog = dialogShown<QFontDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Choose Font");
    // The font is set and the dialog accepted through invokeMethod, so no key presses reach the
    // dialog.
    dialog->setCurrentFont(QFont("Liberation Serif", 14));
    // Another list of the favourites reads them meanwhile: the font chosen goes into the dialog's own.
    QWidget* other = attempt == 0 ? busyWindow("Favorite Fonts",
                                               [] {
                                                 files::Long unused;
                                                 SelectFont(unused);
                                               })
                                  : nullptr;
    QMetaObject::invokeMethod(dialog, "accept");
    test::settle();
    if (other) closeWindow(other);
  }
  // The same font again: refused, and shown in the form to change or give up.
  ASSERT_TRUE(test::answer("OK", "KeyTypeFace")) << test::messageTexts().join("|").toStdString();
  QWidget* form = waitFor("Update the Fonts File");
  ASSERT_TRUE(form);
  EXPECT_EQ(textOf(test::fieldByPrompt(form, "&Type Face:")), "Liberation Serif");
  test::click(test::button(form, "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Update the Fonts File"); }));
  // The rows are ordered by type face, so Courier New comes before Liberation Serif.
  ASSERT_EQ(test::listRows(list).size(), 2u);
  EXPECT_EQ(test::listRows(list)[0].value(0), "Courier New") << "the other favourite as it was";

  test::click(test::button(list, "&Freeform"));
  form = waitFor("Adding a Favorite Font");
  ASSERT_TRUE(form);
  test::enter(test::fieldByPrompt(form, "&Type Face:"), "Arial");
  test::enter(test::fieldByPrompt(form, "&Size:"), "9");
  test::click(test::button(form, "Select Color"));
  QColorDialog* colours = dialogShown<QColorDialog>();
  ASSERT_TRUE(colours);
  colours->setCurrentColor(QColor(0, 0, 255));
  QMetaObject::invokeMethod(colours, "accept");
  // The colour is stored with blue in the high byte: 255 << 16 = 16711680 for QColor(0, 0, 255).
  ASSERT_TRUE(test::runUntil([&form] { return textOf(test::fieldByPrompt(form, "&Colour:")) == "16711680"; }))
      << textOf(test::fieldByPrompt(form, "&Colour:")).toStdString();
  test::click(test::button(form, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Adding a Favorite Font"); }))
      << test::messageTexts().join("|").toStdString();
  const std::vector<QStringList> rows = test::listRows(list);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].value(0), "Arial");
  test::clickRow(list, 0);
  test::click(test::button(list, "&Select"));
  ASSERT_TRUE(finished());
  // Ids follow the order of adding: Courier New 1, Liberation Serif 2, Arial 3.
  EXPECT_EQ(int(chosen), 3) << "the font typed by hand";
}

TEST_F(LabelWindowsTest, ThePreviewPrintsTheLabelBeingEditedWithoutSavingIt) {
  label(1, [] {
    LAB.LabelDescription = "Help";
    LAB.LabelType = "CD";
    LAB.CDTitle = "Stored title";
    // The stored position is checked again at the end to show that previewing writes nothing back.
    LAB.ImagePositionX = 3771;  // the older defaults
    LAB.ImagePositionY = 8438;
  });
  QWidget* form = changeFirstLabel();
  ASSERT_TRUE(form);
  test::enter(test::fieldByPrompt(form, "&Title:"), "Edited title");
  test::click(test::button(form, "Preview"));
  QWidget* preview = waitFor("Report Preview");
  ASSERT_TRUE(preview);
  QWidget* other = busyBrowse();
  ASSERT_TRUE(test::trigger(preview, "&Print"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Report Preview"); }));
  closeWindow(other);
  // The edited title prints twice, once on the tray card and once on the front cover, though it
  // was never saved.
  EXPECT_EQ(printedText().count("Edited title"), 2) << printedText().toStdString();
  test::click(test::button(form, "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Changing a Label"); }));
  ASSERT_TRUE(readLabel(1));
  EXPECT_EQ(LAB.CDTitle.str(), "Stored title") << "previewing saves nothing";
  EXPECT_EQ(int(LAB.ImagePositionX), 3771);
}

TEST_F(LabelWindowsTest, TheFormShowsWhatTheTypeAndThePictureSizeCallFor) {
  label(1, [] {
    LAB.LabelDescription = "Help";
    LAB.LabelType = "CD";
    LAB.ImageSize = "Other";
    LAB.ImageSizeX = 900;
    LAB.ImageSizeY = "700";
  });
  QWidget* form = changeFirstLabel();
  ASSERT_TRUE(form);
  // The spine field exists only for a CD and the flap field only for a cassette; switching the
  // type adds and removes them while the form is open.
  EXPECT_TRUE(test::fieldByPrompt(form, "&Spine:"));
  EXPECT_FALSE(test::fieldByPrompt(form, "&Flap:"));
  test::click(test::button(form, "Cassette"));
  EXPECT_FALSE(test::fieldByPrompt(form, "&Spine:"));
  EXPECT_TRUE(test::fieldByPrompt(form, "&Flap:"));
  test::click(test::button(form, "CD"));

  ASSERT_TRUE(test::chooseTab(form, "Position"));
  // An "Other" size shows its stored width and height; Thumbnail hides the fields.
  EXPECT_EQ(textOf(test::fieldByPrompt(form, "Width:")), "900");
  EXPECT_EQ(textOf(test::fieldByPrompt(form, "Height:")), "700");
  test::click(test::button(form, "Thumbnail"));
  EXPECT_FALSE(test::fieldByPrompt(form, "Width:")) << "a thumbnail's size is fixed";
  test::click(test::button(form, "Actual"));
  test::click(test::button(form, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Changing a Label"); }))
      << test::messageTexts().join("|").toStdString();
  ASSERT_TRUE(readLabel(1));
  EXPECT_EQ(LAB.LabelType.str(), "CD");
  EXPECT_EQ(LAB.ImageSize.str(), "Actual");
  // Choosing Actual stores a width of 0 and the height as the text "0", the same values as a
  // picture at its own size.
  EXPECT_EQ(int(LAB.ImageSizeX), 0);
  EXPECT_EQ(LAB.ImageSizeY.str(), "0");
}

TEST_F(LabelWindowsTest, PrintPrintsTheHighlightedLabel) {
  for (const auto& [id, title] : {std::pair{1, "First title"}, std::pair{2, "Second title"}})
    label(id, [id, title] {
      LAB.LabelDescription = QString("Label %1").arg(id);
      LAB.LabelType = "CD";
      LAB.CDTitle = title;
    });
  start([] { BrowseLabels(); });
  QWidget* browse = waitFor("Browse Labels");
  ASSERT_TRUE(browse);
  // Row 1 is the second label, so only "Second title" may appear in the printed file.
  test::clickRow(browse, 1);
  test::click(test::button(browse, "&Print"));
  print();
  // Printing ends before the browse takes its next event, once the progress window has gone.
  ASSERT_TRUE(test::runUntil(
      [this] { return QFile::exists(ws.file("printed.pdf")) && !test::window("Printing Report"); }, 20000));
  EXPECT_TRUE(printedText().contains("Second title")) << printedText().toStdString();
  EXPECT_FALSE(printedText().contains("First title"));
}

}  // namespace
