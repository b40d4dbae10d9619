/*
 * Starts the whole program through the ProgramTest fixture and checks its main frame: the menu
 * tree with its status tips, the toolbar, the windows each item opens, and whether the frame stays
 * usable while they are open. Most tests call start(), wait for the splash to close, and then
 * choose menu items or trigger toolbar actions through the UI driver. They wait for the resulting
 * window by its title, close it and end with exit(). Several tests first preset a stored setting
 * or the shared GlobalRequest, to show that a menu item does not depend on what other windows left
 * behind. shownCaption works out the caption a desktop platform would show, so captions can be
 * checked without a window manager.
 */
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QWindow>

#include "platform/cdaudio/cdaudio.h"
#include "platform/runtime/frame.h"
#include "platform/runtime/message.h"
#include "shell/frame_menu.h"
#include "shell/shell.h"
#include "storage/requests.h"
#include "tests/albums/scripted_disc.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

using test::ProgramTest;

// "path|tip" of every item under `actions`, depth first, as the user meets them.
void listItems(const QList<QAction*>& actions, const QString& prefix, QStringList* out) {
  // Recurses into each submenu, so a nested item's path joins every menu text on the way down with
  // "/", as in "&Browse/&Wizards/Add &Label". Only items without a submenu are recorded, each
  // followed by "|" and its status tip, which may be empty.
  for (QAction* a : actions) {
    const QString path = prefix.isEmpty() ? a->text() : prefix + "/" + a->text();
    if (a->menu()) {
      listItems(a->menu()->actions(), path, out);
    } else {
      *out << path + "|" + a->statusTip();
    }
  }
}

// Searches the frame's toolbar for an action whose text matches exactly. It returns null when none
// matches, and the tests trigger the result directly, so the text must match exactly.
QAction* toolbarButton(QMainWindow* frame, const QString& text) {
  for (QAction* a : frame->findChild<QToolBar*>()->actions())
    if (a->text() == text) return a;
  return nullptr;
}

TEST_F(ProgramTest, TheFrameHasEveryMenuItemAndToolbarButtonInOrder) {
  ASSERT_TRUE(start());
  EXPECT_EQ(frame()->windowTitle(), "Cantorix Pro 98");
  QStringList items;
  listItems(frame()->menuBar()->actions(), "", &items);
  // The order is the order a user meets the items: each menu top to bottom, with a submenu's items
  // listed where that submenu sits.
  EXPECT_EQ(items, QStringList({
                       "&File/&Print Setup ...|Setup printer",
                       "&File/Pre&ferences|Options and settings",
                       "&File/&Import|Import from a comma-delimited file",
                       "&File/&Export|Export to a comma-delimited file",
                       "&File/&CD Player|Start the CD Player",
                       "&File/E&xit|Exit this application",
                       "&Edit/Cu&t|Remove item to Windows Clipboard",
                       "&Edit/&Copy|Copy item to Windows Clipboard",
                       "&Edit/&Paste|Paste contents of Windows Clipboard",
                       "&Browse/&Albums|Browse Information by Album",
                       "&Browse/&Songs|Browse Cantorix Database",
                       "&Browse/&Wizards/Add &Album|Add an Album",
                       "&Browse/&Wizards/Quick &Compilation|",
                       "&Browse/&Wizards/Quick &Single Artist Album|",
                       "&Browse/&Wizards/Add &Label|",
                       "&Browse/&Labels|",
                       "&Browse/&Play Lists|",
                       "&Browse/&Categories|",
                       "&Browse/&Media Formats|Browse Media Formats",
                       "&Reports/&Songs/By &Artist|Print ordered by Songs By Artist",
                       "&Reports/&Songs/By &Title|Print ordered by Songs By Title",
                       "&Reports/&Songs/By A&lbum|Print ordered by Songs By Album",
                       "&Reports/&Songs/By &Media|Print ordered by Songs By Media",
                       "&Reports/&Songs/By &Category|Print ordered by Songs By Category",
                       "&Reports/&Songs/By &BPM|Songs by Beats Per Minute",
                       "&Reports/&Albums/By &Artist|Print List of Albums by Artist",
                       "&Reports/&Albums/By A&lbum|Print List of Albums",
                       "&Reports/&Albums/By &File Number|Print List of Albums by File Number",
                       "&Reports/&Albums/By &Category|",
                       "&Reports/CD Binder Pages|Print 4 per page CD listings",
                       "&Reports/Paper S&avers/By &Artist|",
                       "&Reports/Paper S&avers/By &Title|",
                       "&Reports/&Labels|Design and Print CD and Cassette Labels",
                       "&Reports/&Playlists|",
                       "&Reports/DJ Log|Log ordered by Artist and Title",
                       "&Window/T&ile|Make all open windows visible",
                       "&Window/&Cascade|Stack all open windows",
                       "&Window/&Arrange Icons|Align all window icons",
                       "&Help/&Contents|View the contents of the help file",
                       "&Help/&Search for Help On...|Search for help on a subject",
                       "&Help/&How to Use Help|How to use Windows Help",
                       "&Help/&Tips|View Tip of the Day",
                       "&Help/&About|Help About This Program",
                   }));
  QStringList buttons;
  // Actions without text, such as toolbar separators, are left out of the comparison.
  for (QAction* a : frame()->findChild<QToolBar*>()->actions())
    if (!a->text().isEmpty()) buttons << a->text();
  EXPECT_EQ(buttons, QStringList({"Albums", "Songs", "Labels", "Playlists", "Play CD"}));
}

TEST_F(ProgramTest, TheMenuAndTheToolbarStartOneCdPlayerAndBringItForward) {
  // Installs a scripted CD drive for this test; it is set back to none after exit.
  cdaudio::useDrive(cdaudio::scriptedDrive(test::discOf({test::frames(3, 0, 0)})));
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&File", "&CD Player"}));
  ASSERT_TRUE(test::waitForWindow("CD Player"));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Albums"}));
  ASSERT_TRUE(test::waitForWindow("Albums - 0 entries"));
  // Title of the frame's active MDI child, or empty when none is active.
  const auto activeTitle = [this] {
    QMdiSubWindow* active = frame()->findChild<QMdiArea*>()->activeSubWindow();
    return active ? active->windowTitle() : QString();
  };
  // The albums window must be active first, so that the toolbar button visibly brings the player
  // forward.
  ASSERT_TRUE(test::runUntil([&] { return activeTitle() == "Albums - 0 entries"; }));
  toolbarButton(frame(), "Play CD")->trigger();
  EXPECT_TRUE(test::runUntil([&] { return activeTitle() == "CD Player"; }));
  // Pending events are processed before counting, so a second player started by the button would
  // already be listed.
  test::settle();
  EXPECT_EQ(test::windows("CD Player").size(), 1u);
  test::click(test::button(test::window("CD Player"), "Close"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("CD Player"); }));
  toolbarButton(frame(), "Play CD")->trigger();
  // After the only player is closed, the same button starts a new one.
  EXPECT_TRUE(test::waitForWindow("CD Player")) << "a closed player starts again";
  EXPECT_TRUE(exit());
  // Reset so that later tests do not use this scripted drive.
  cdaudio::useDrive(nullptr);
}

TEST_F(ProgramTest, TheFileMenuStartsTheImportAndTheExport) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&File", "&Import"}));
  ASSERT_TRUE(test::waitForWindow("Import File"));
  // Dismisses the import's file dialog without choosing a file.
  ASSERT_TRUE(test::chooseFile(QString()));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&File", "&Export"}));
  ASSERT_TRUE(test::waitForWindow("Choose Fields for Export..."));
  test::click(test::button(test::window("Choose Fields for Export..."), "&Cancel"));
  // Once both are dismissed, no window is left open.
  ASSERT_TRUE(test::runUntil([] { return test::windowTitles().isEmpty(); }));
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, CDBinderPagesOpensItsWindowOnAThreadOfItsOwn) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Reports", "CD Binder Pages"}));
  ASSERT_TRUE(test::waitForWindow("CD Binder Pages"));
  // Opening another window while the binder window is up shows that the frame does not wait for
  // it.
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Albums"}));  // the frame goes on meanwhile
  ASSERT_TRUE(test::waitForWindow("Albums - 0 entries"));
  test::click(test::button(test::window("CD Binder Pages"), "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("CD Binder Pages"); }));
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, EachChoiceOfAlbumsOpensAnotherAlbumsBrowse) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Albums"}));
  ASSERT_TRUE(test::waitForWindow("Albums - 0 entries"));
  toolbarButton(frame(), "Albums")->trigger();
  // The menu opened one browse and the toolbar button a second, rather than bringing the first
  // forward.
  ASSERT_TRUE(test::runUntil([] { return test::windows("Albums - 0 entries").size() == 2; }));
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, ThePlaylistsOpenFromTheMenusAndTheToolbarEachOnAThreadOfItsOwn) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Play Lists"}));
  ASSERT_TRUE(test::waitForWindow("Playlists"));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Reports", "&Playlists"}));
  toolbarButton(frame(), "Playlists")->trigger();
  // Three separate windows: one from the browse menu, one from the reports menu and one from the
  // toolbar.
  ASSERT_TRUE(test::runUntil([] { return test::windows("Playlists").size() == 3; }));
  for (QWidget* w : test::windows("Playlists"))
    EXPECT_TRUE(w->isEnabled()) << "each usable beside the others";
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, TheLabelsOpenFromTheMenusAndTheToolbarAndTheirWizardFromTheWizardsMenu) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Labels"}));
  ASSERT_TRUE(test::waitForWindow("Browse Labels"));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Reports", "&Labels"}));
  toolbarButton(frame(), "Labels")->trigger();
  // Three separate windows: one from the browse menu, one from the reports menu and one from the
  // toolbar.
  ASSERT_TRUE(test::runUntil([] { return test::windows("Browse Labels").size() == 3; }));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Wizards", "Add &Label"}));
  ASSERT_TRUE(test::waitForWindow("Add Label Wizard"));
  // No message is raised, so the wizard started without looking up an album.
  EXPECT_TRUE(test::messageTexts().isEmpty()) << "started empty, not filled from an album";
  for (QWidget* w : test::windows("Browse Labels"))
    EXPECT_TRUE(w->isEnabled()) << "each usable beside the others";
  EXPECT_TRUE(exit());
}

// The stored text decides, exactly: "Explorer" opens the explore views, any other spelling the browses.
class InterfaceTest : public ProgramTest {
 protected:
  // Starts the program with the given stored Interface value, opens the songs and the albums
  // windows, and checks which kind appeared. Explore views have a "View &Properties" button and no
  // tab widget; the browses are the reverse.
  void opensExploreViews(const char* setting, bool explorer) {
    setSetting("KVXPro98.INI", "Settings", "Interface", setting);
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitForSplashToClose());
    ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Songs"}));
    ASSERT_TRUE(test::waitForWindow("Songs - 0 entries"));
    ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Albums"}));
    ASSERT_TRUE(test::waitForWindow("Albums - 0 entries"));
    for (const char* title : {"Songs - 0 entries", "Albums - 0 entries"}) {
      QWidget* w = test::window(title);
      EXPECT_EQ(test::button(w, "View &Properties") != nullptr, explorer) << title;
      EXPECT_EQ(w->findChild<QTabWidget*>() != nullptr, !explorer) << title << ": the browses have tabs";
    }
    EXPECT_TRUE(exit());
  }
};

TEST_F(InterfaceTest, TheExplorerInterfaceOpensTheExploreViews) {
  opensExploreViews("Explorer", true);
}

TEST_F(InterfaceTest, AnInterfaceSpelledInAnotherLetterCaseOpensTheBrowses) {
  // Only the exact text "Explorer" selects the explore views.
  opensExploreViews("explorer", false);
}

// The caption the X11 and Wayland platforms show for a top-level window: Qt adds " — " and the
// application's display name to the window's title when a display name has been set. One that has
// not been set follows the application name, which is how a test can tell.
QString shownCaption(QWidget* w) {
  const QString name = QCoreApplication::applicationName();
  // Qt's display name falls back to the application name when none was set. If renaming the
  // application also changes the display name, no display name was set.
  QCoreApplication::setApplicationName(name + "-probe");
  const bool displayNameSet = QGuiApplication::applicationDisplayName() != name + "-probe";
  // Restores the real name before anything else reads it.
  QCoreApplication::setApplicationName(name);
  // A window without a native handle gets a placeholder, which matches no expected caption.
  const QString title = w->windowHandle() ? w->windowHandle()->title() : QString("<no native window>");
  const QString displayName = QGuiApplication::applicationDisplayName();
  // Example: title "Contents" with display name "X" set gives "Contents — X". A title that already
  // ends in the display name is left as it is.
  return displayNameSet && !title.endsWith(displayName) ? title + " \u2014 " + displayName : title;
}

TEST_F(ProgramTest, ACaptionIsExactlyItsText) {
  SetUpApplication();  // as the program's main() does
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  bool told = false;
  // The message is raised from another thread; after answering the box, the test waits for told so
  // that the call is seen to return.
  ASSERT_TRUE(test::runOnThread([] { rt::message("Shown as it stands.", "Contents"); }, &told));
  QMessageBox* box = test::messageBox("Shown as it stands.");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->windowTitle(), "Contents");
  // This matches the bare title only when no display name is appended.
  EXPECT_EQ(shownCaption(box), "Contents");
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::runUntil([&] { return told; }));

  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&About"}));
  ASSERT_TRUE(test::waitForWindow("About Cantorix Pro 98"));
  QWidget* about = test::window("About Cantorix Pro 98");
  ASSERT_TRUE(about->isWindow());
  EXPECT_EQ(shownCaption(about), "About Cantorix Pro 98");
  test::click(test::button(about, "OK"));
  // The frame's caption must be the program title alone.
  EXPECT_EQ(shownCaption(frame()), kProgramTitle);
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, TheLastNonEmptyLogoSettingWins) {
  // Settings read as: FrameLogo under Global Settings, an empty Logo, and MainLogo under Settings.
  setSetting("KVXPro98.INI", "Global Settings", "FrameLogo", "frame.png");
  setSetting("KVXPro98.INI", "Settings", "Logo", "");
  setSetting("KVXPro98.INI", "Settings", "MainLogo", "main.png");
  ASSERT_TRUE(start());
  // With MainLogo set, it wins over FrameLogo.
  EXPECT_EQ(rt::Frame::instance()->toolPicture(cmd::ToolLogo), "main.png");
  ASSERT_TRUE(exit());
  // Once MainLogo is emptied, the empty Logo is passed over as well, and FrameLogo is used.
  setSetting("KVXPro98.INI", "Settings", "MainLogo", "");
  ASSERT_TRUE(start());
  EXPECT_EQ(rt::Frame::instance()->toolPicture(cmd::ToolLogo), "frame.png");
}

TEST_F(ProgramTest, TheAboutBoxShowsTheVersion) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&About"}));
  ASSERT_TRUE(test::waitForWindow("About Cantorix Pro 98"));
  QWidget* about = test::window("About Cantorix Pro 98");
  QStringList texts;
  for (QLabel* l : about->findChildren<QLabel*>())
    texts << l->text();
  // The label text must match exactly, not just contain the version.
  EXPECT_TRUE(texts.contains("Version 1.8i"));
  test::click(test::button(about, "OK"));
  // Checked straight after the click, without waiting, so the box must close at once.
  EXPECT_FALSE(test::window("About Cantorix Pro 98"));
}

TEST_F(ProgramTest, TheLookUpTablesOpenFromTheMenuToBeMaintained) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  for (auto [item, title] :
       {std::pair{"&Categories", "Categories"}, std::pair{"&Media Formats", "Browse Media Formats"}}) {
    // A preset SelectRecord must not make the browses opened from the menu act as selection lists.
    GlobalRequest = SelectRecord;  // as a selection list elsewhere leaves it
    ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", item}));
    ASSERT_TRUE(test::waitForWindow(title));
    QWidget* w = test::window(title);
    EXPECT_EQ(test::button(w, "&Select"), nullptr) << "no visible \"&Select\" in " << title;
    // The two windows are closed by different buttons.
    test::click(test::button(w, title == QString("Categories") ? "Cl&ose" : "E&xit"));
    ASSERT_TRUE(test::runUntil([title] { return !test::window(title); }));
  }
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, TheQuickWizardsOpenFromTheMenuEachOnAThreadOfItsOwn) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  // A preset InsertRecord must not make a wizard from the menu behave as an insert started
  // elsewhere.
  GlobalRequest = InsertRecord;  // as a window elsewhere might leave it
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Wizards", "Quick &Single Artist Album"}));
  ASSERT_TRUE(test::waitForWindow("Add Album by Single Artist"));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Wizards", "Quick &Compilation"}));
  ASSERT_TRUE(test::waitForWindow("Add Compilation"));
  EXPECT_TRUE(test::window("Add Album by Single Artist")->isEnabled()) << "the first stays usable";
  // The songs file's data table is counted directly in the database, bypassing the program.
  EXPECT_EQ(test::RawDatabase("kvxdata.tps").value("SELECT count(*) FROM data"), "0")
      << "a wizard from the menu reserves no song";
  for (const char* title : {"Add Album by Single Artist", "Add Compilation"}) {
    test::click(test::button(test::window(title), "Cancel"));
    ASSERT_TRUE(test::runUntil([title] { return !test::window(title); }));
  }
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, EachReportOfTheReportsMenuStartsOnAThreadOfItsOwn) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  const QString songs = "&Songs", albums = "&Albums", savers = "Paper S&avers";
  const struct {
    QStringList path;
    const char* asks;  // the criteria window's prompt, the category list, or the preview question
  } cases[] = {{{songs, "By &Artist"}, "Select artists that start with:"},
               {{songs, "By &Title"}, "Select titles that start with:"},
               {{songs, "By A&lbum"}, "Select albums that start with:"},
               {{songs, "By &Media"}, "Select media that start with:"},
               {{songs, "By &Category"}, "Categories"},
               {{songs, "By &BPM"}, "Select BPMs that start with:"},
               {{albums, "By &Artist"}, "Select artist that start with:"},
               {{albums, "By A&lbum"}, "Select albums that start with:"},
               {{albums, "By &File Number"}, "Select file numbers that start with:"},
               {{albums, "By &Category"}, "Categories"},
               {{savers, "By &Artist"}, "Do you wish to PREVIEW this Report?"},
               {{savers, "By &Title"}, "Do you wish to PREVIEW this Report?"},
               {{"DJ Log"}, "Do you wish to PREVIEW this Report?"}};
  // Each case shows how its report first asks. Reports that go straight to the preview question
  // are dismissed there with Cancel. "Categories" is a list window that comes before any criteria.
  // All the others open the criteria window, whose labels must include the prompt.
  for (const auto& c : cases) {
    const QStringList path = QStringList{"&Reports"} + c.path;
    SCOPED_TRACE(path.join('/').toStdString());
    ASSERT_TRUE(test::chooseMenu(frame(), path));
    const QString asks = c.asks;
    if (asks.startsWith("Do you")) {
      ASSERT_TRUE(test::answer("Cancel", asks));
    } else if (asks == "Categories") {
      ASSERT_TRUE(test::waitForWindow(asks));
      EXPECT_TRUE(frame()->isEnabled());
      test::click(test::button(test::window(asks), "Cl&ose"));
    } else {
      ASSERT_TRUE(test::waitForWindow("Report Criteria"));
      QStringList prompts;
      for (QLabel* l : test::window("Report Criteria")->findChildren<QLabel*>())
        prompts << l->text();
      EXPECT_TRUE(prompts.contains(asks)) << prompts.join('|').toStdString();
      // The report asks on its own thread, so the frame stays enabled meanwhile.
      EXPECT_TRUE(frame()->isEnabled()) << "the frame goes on while the report asks";
      test::click(test::button(test::window("Report Criteria"), "Cancel"));
    }
    // Waits until neither window remains, so the next case cannot find a window left by this one.
    ASSERT_TRUE(
        test::runUntil([] { return !test::window("Report Criteria") && !test::window("Categories"); }));
  }
  EXPECT_TRUE(exit());
}

}  // namespace
