/*
 * Drives the albums explorer the way a user does. Albums are stored through the fixture and the
 * list window is opened, then headers are clicked to sort it. The change form is used while a
 * second albums browse reads records beside it. The sort left behind is checked in the position
 * settings once every list has closed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "albums/albums.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "tests/albums/album_catalogue.h"
#include "tests/support/ui_driver.h"

namespace {

class XploreAlbumsTest : public AlbumCatalogueTest {
 protected:
  // Opens the given album procedure through the fixture's list opener; the explorer is used unless
  // another procedure is named.
  static QWidget* open(void (*procedure)() = XploreAlbums) { return openAlbumList(procedure); }
  // Reads a column by its plain header name. The sorting header carries a leading > or <, so each
  // header is stripped of it before the lookup.
  static QStringList values(QWidget* w, const QString& header) {
    QStringList plain;
    for (const QString& h : test::listHeaders(w))
      plain << (h.startsWith('>') || h.startsWith('<') ? h.mid(1) : h);
    return column(w, plain.indexOf(header));
  }
};

TEST_F(XploreAlbumsTest, EveryAlbumIsListedAndTheHeadersOrderThem) {
  albums({{"Zed", "beta", "F1", 0, "CD", 1999}, {"abba", "Alpha", "F2", 0, "LP", 1976}, {"Cure", "", "F3"}});
  QWidget* w = open();
  EXPECT_EQ(w->windowTitle(), "Albums - 3 entries");
  EXPECT_EQ(test::listHeaders(w),
            QStringList({">Album", "Artist", "Media", "File Number", "Release Date", "XCCD"}));
  // The list is sorted at first by album title, so Cure's blank title comes before Alpha and beta.
  EXPECT_EQ(values(w, "Artist"), QStringList({"Cure", "abba", "Zed"})) << "the album without a title too";
  ASSERT_TRUE(test::clickHeader(w, "Artist"));
  // abba comes before Cure, so the artist order ignores case.
  EXPECT_EQ(values(w, "Artist"), QStringList({"abba", "Cure", "Zed"}));
  ASSERT_TRUE(test::clickHeader(w, "Release Date"));
  // The second click reverses the release date order: 1999 first, then 1976, then the album with
  // no date.
  ASSERT_TRUE(test::clickHeader(w, "Release Date"));
  EXPECT_EQ(values(w, "Artist"), QStringList({"Zed", "abba", "Cure"})) << "latest first, none last";
}

TEST_F(XploreAlbumsTest, TheFormChangesTheHighlightedAlbumWhileABrowseBesideItReads) {
  albums({{"Zed", "beta", "F1"}, {"abba", "Alpha", "F2"}, {"Cure", "Gamma", "F3"}});
  QWidget* w = open();
  ASSERT_TRUE(test::clickHeader(w, "Artist"));
  ASSERT_TRUE(test::clickHeader(w, "Artist"));  // Zed, Cure, abba
  // Row 1 in the reversed artist order is Cure, whose album is Gamma.
  test::clickRow(w, 1);
  test::click(test::button(w, "&Change"));
  ASSERT_TRUE(test::waitForWindow("Changing an Album Record"));
  QWidget* other = open(BrowseAlbums);  // reads every album into the shared buffer
  ASSERT_TRUE(other);
  test::keyInList(other, Qt::Key_End);
  other->close();
  test::settle();
  QWidget* form = test::window("Changing an Album Record");
  // The form still shows Gamma after the browse has read every album, so the browse's reads did
  // not overwrite the form's values.
  EXPECT_EQ(qobject_cast<QLineEdit*>(test::fieldByPrompt(form, "A&lbum:"))->text(), "Gamma");
  test::enter(test::fieldByPrompt(form, "A&lbum:"), "Gamma Rays");
  test::click(test::button(form, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Changing an Album Record"); }))
      << test::messageTexts().join("|").toStdString();
  ASSERT_TRUE(test::runUntil([&] { return values(w, "Album").contains("Gamma Rays"); }));
  EXPECT_EQ(values(w, "Artist"), QStringList({"Zed", "Cure", "abba"}));
  EXPECT_EQ(test::listSelection(w), 1);

  w->close();
  // Closing writes the position settings, so the checks below wait until no album list is left.
  ASSERT_TRUE(test::runUntil([] { return albumLists().empty(); }));
  EXPECT_EQ(settings::read(".\\POSITION.INI", "XploreAlbums", "XplorePrevCol-?Browse:1"), "2");
  // The descending artist sort from the two clicks is kept as the < mark in the stored format
  // string.
  EXPECT_TRUE(settings::read(".\\POSITION.INI", "XploreAlbums", "XploreFormatString-?Browse:1")
                  .contains("~<Artist~"));
}

}  // namespace
