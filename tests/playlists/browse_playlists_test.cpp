// The playlists browse, opened as the frame opens it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>

#include "platform/settings/settings_file.h"
#include "storage/settings.h"
#include "tests/playlists/playlist_catalogue.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// With no playlists, Change starts disabled. Adding the first record through the popup enables it.
TEST_F(PlaylistTest, ThePopupOffersTheButtonsAndGenerationAndPrintsOnlyWithTheReportsConnected) {
  QWidget* browse = openBrowse();
  EXPECT_FALSE(test::button(browse, "&Change")->isEnabled());
  test::rightClickRow(browse, 0);
  ASSERT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
  EXPECT_EQ(test::popupItems(),
            QStringList({"&Add", "~&Change", "~&Delete", "&Print", "&Top 40", "Generate Play List"}));
  ASSERT_TRUE(test::choosePopupItem("&Add"));
  ASSERT_TRUE(test::waitForWindow("Adding a Playlist Record"));
  test::enter(test::fieldByPrompt(form(), "&Playlist Description:"), "First");
  press(form(), "&Ok");
  ASSERT_TRUE(gone("Adding a Playlist Record"));
  // playlists() reads "id:description" straight from the playlist file, so this checks the stored
  // record, not just the browse.
  EXPECT_EQ(playlists(), QStringList({"1:First"})) << "the first playlist is number 1";
  EXPECT_EQ(column(browse, 0), QStringList({"First"}));
  EXPECT_TRUE(test::button(browse, "&Change")->isEnabled());

  // The program connects the reports as it starts (the printing library's tests print through this
  // browse); without them the buttons say so.
  for (const char* button : {"&Print", "&Top 40"}) {
    // Each button raises "This function is not available yet." with the button text, less its '&',
    // as the title. It is answered OK before the next button is pressed.
    press(browse, button);
    ASSERT_TRUE(test::runUntil([] { return test::messageBox("not available") != nullptr; }));
    EXPECT_EQ(test::messageBox()->text(), "This function is not available yet.");
    EXPECT_EQ(test::messageBox()->windowTitle(), QString(button).remove('&'));
    ASSERT_TRUE(test::answer("OK"));
  }
  browse->close();
  ASSERT_TRUE(gone("Playlists"));
  // Once the browse and the add form have both closed, each has left a Width in its own section of
  // POSITION.INI.
  for (const char* section : {"BrowsePlayLists", "UpdatePlaylist"})
    EXPECT_FALSE(settings::read(".\\POSITION.INI", section, "Width").isEmpty()) << section;
}

TEST_F(PlaylistTest, DeletingAPlaylistTakesItsEntriesAndLeavesTheSongs) {
  numberedSongs(3);
  playlist(1, "Gone", {{1}, {2}, {3}});
  playlist(2, "Stays", {{3}, {1}});
  QWidget* browse = openBrowse();
  test::clickRow(browse, 0);
  press(browse, "&Delete");
  // The deletion waits for this confirmation and only goes ahead on OK.
  ASSERT_TRUE(test::answer("OK", "Press OK to confirm deletion"));
  test::settle();
  EXPECT_EQ(playlists(), QStringList({"2:Stays"}));
  EXPECT_EQ(entries(1), "");
  // Playlist 2's entries, shown as "seq:song", stay as they were. The song count in kvxdata.tps
  // staying at 3 shows no song went with playlist 1.
  EXPECT_EQ(entries(2), "1:3 2:1");
  EXPECT_EQ(test::RawDatabase("kvxdata.tps").value("SELECT count(*) FROM data"), "3");
  EXPECT_EQ(column(browse, 0), QStringList({"Stays"}));
}

TEST_F(PlaylistTest, TypingALetterStepsToTheNextDescriptionBeginningWithIt) {
  int id = 0;
  for (const char* d : {"Alpha", "Beta", "blues", "Country"})
    playlist(++id, d);
  QWidget* browse = openBrowse();
  QStringList seen;
  // Letters match without regard to case and step on from the current row, wrapping round. "b"
  // goes Beta, blues, then back to Beta, and "c" goes to Country.
  for (const char* letter : {"b", "b", "b", "c"}) {
    test::typeInList(browse, letter);
    seen << column(browse, 0).value(test::listSelection(browse));
  }
  EXPECT_EQ(seen, QStringList({"Beta", "blues", "Beta", "Country"}));
}

}  // namespace
