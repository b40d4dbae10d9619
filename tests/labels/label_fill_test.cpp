/*
 * Checks how label texts are built from records. The fill functions take no arguments: they read
 * the global record buffers (MUS, LAB, ALB, FON), so each case sets those buffers first. FillTest
 * reads the album into ALB inside withFiles before FillLabelFromAlbum runs, then compares the LAB
 * fields line by line.
 */
#include <gtest/gtest.h>

#include "labels/label_fill.h"
#include "labels/label_layouts.h"
#include "platform/picture/time_values.h"
#include "printing/artist_display_name.h"
#include "printing/favorite_fonts.h"
#include "storage/records.h"
#include "tests/labels/labels_fixture.h"

namespace {

using test::LabelsTest;
using test::Song;

// The word after the first comma moves to the front and the rest stays behind the last name, with
// spaces trimmed. For example, "Holly, Buddy with The Crickets" becomes "Buddy" + " " + "Holly" +
// " with The Crickets". A name without a comma is returned unchanged.
TEST(ArtistDisplayName, TurnsTheFiledNameRound) {
  const struct {
    const char* filed;
    const char* shown;
  } cases[] = {
      {"Beatles, The", "The Beatles"},
      {"Holly, Buddy with The Crickets", "Buddy Holly with The Crickets"},
      {"Petty, Tom AND the Heartbreakers", "Tom Petty AND the Heartbreakers"},
      {"Simon and Garfunkel, The", "The Simon and Garfunkel"},  // the joined names stay one last name
      {"Prince", "Prince"},
      {"Beatles,The", "The Beatles"},
      {"Cash,   Johnny  ", "Johnny Cash"},
      {"Sam and Dave, The", "The Sam and Dave"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArtistDisplayName(c.filed), c.shown) << c.filed;
}

// A non-zero time is shown as " (m:ss)" with the hours dropped. With no time, a note that reads as
// a time is used trimmed, and "00:00" or plain words give an empty string.
TEST(TrackTimeText, MinutesAndSecondsOrANoteThatLooksLikeATime) {
  const struct {
    qint32 time;
    const char* note;
    const char* text;
  } cases[] = {
      {pic::timeValue(1, 2, 5), "", " (2:05)"},  // hours dropped
      {pic::timeValue(0, 12, 5), "", " (12:05)"},
      {pic::timeValue(0, 0, 45), "", " (0:45)"},
      {0, " 3:25 ", " (3:25)"},
      {0, "00:00", ""},
      {0, "live", ""},
      {pic::timeValue(0, 3, 0), "9:99", " (3:00)"},  // a time wins over the note
  };
  for (const auto& c : cases) {
    // TrackTimeText reads the MUS buffer, so each case's time and note are written there before
    // the call.
    MUS.Time = c.time;
    MUS.AdditionalInformation1 = c.note;
    EXPECT_EQ(TrackTimeText(), c.text) << c.time << " " << c.note;
  }
}

// Each coordinate that is zero takes its default on its own, so {0, 500} keeps its 500. The older
// default position moves only when olderToo is true.
TEST(PictureDefaults, APositionOfNoneOrTheOlderDefaultsMoves) {
  const struct {
    int x, y;
    bool olderToo;
    int shownX, shownY;
  } cases[] = {
      {0, 0, false, kPictureX, kPictureY},
      {0, 500, false, kPictureX, 500},
      {kOlderPictureX, kOlderPictureY, false, kOlderPictureX, kOlderPictureY},  // printing keeps them
      {kOlderPictureX, kOlderPictureY, true, kPictureX, kPictureY},
      {1200, 300, true, 1200, 300},
  };
  for (const auto& c : cases) {
    LAB.ImagePositionX = c.x;
    LAB.ImagePositionY = c.y;
    ApplyPictureDefaults(c.olderToo);
    EXPECT_EQ(int(LAB.ImagePositionX), c.shownX);
    EXPECT_EQ(int(LAB.ImagePositionY), c.shownY);
  }
}

class FillTest : public LabelsTest {
 protected:
  // The album `id` in the ALB buffer and the label filled from it.
  bool fillFromAlbum(int id) {
    // ASSERT_TRUE only returns from the lambda, so if the album cannot be read, found stays false
    // and the caller's ASSERT fails.
    bool found = false;
    withFiles([&] {
      ALB.AlbumID = id;
      ASSERT_TRUE(Album.get(Album.KeyAlbumID).ok());
      found = FillLabelFromAlbum();
    });
    return found;
  }
  static QStringList lines(const QString& text) { return text.split('\n'); }
};

// Only songs of album 1 are listed, ordered by side and then by track. An artist matching the
// album's, ignoring case, is left off a line, while Guest gets " - Buddy Holly". Side 0 songs
// appear on both cassette sides. 138 seconds gives (2:18); Ticket has no seconds, so its note
// supplies (3:10).
TEST_F(FillTest, AnAlbumGivesItsTextsAndItsSongsSortedAndSplitIntoSides) {
  albums({{"Beatles, The", "Help", "Cassette", "", 0, "", "help.png"}});
  songs(
      {{.artist = "Beatles, The", .title = "Yesterday", .track = 2, .seconds = 125, .albumId = 1, .side = 2},
       {.artist = "beatles, the", .title = "Help", .track = 1, .seconds = 138, .albumId = 1, .side = 1},
       {.artist = "Beatles, The", .title = "Ticket", .track = 1, .albumId = 1, .side = 2, .note = "3:10"},
       {.artist = "Holly, Buddy", .title = "Guest", .track = 0, .albumId = 1, .side = 0},
       {.artist = "Beatles, The", .title = "Elsewhere", .track = 1, .albumId = 2, .side = 1}});
  ASSERT_TRUE(fillFromAlbum(1));
  EXPECT_EQ(LAB.LabelDescription.str(), "Help - The Beatles");
  EXPECT_EQ(LAB.CDSpine.str(), "Help - The Beatles");
  EXPECT_EQ(LAB.CDTitle.str(), "Help - The Beatles");
  EXPECT_EQ(LAB.CassetteTitle.str(), "Help\nThe Beatles");
  EXPECT_EQ(LAB.CassetteFlap.str(), "Help\nThe Beatles");
  EXPECT_EQ(int(LAB.AlbumID), 1);
  EXPECT_EQ(LAB.ImageName.str(), "help.png");
  // The song of no side has no track number: it takes its place in the list read along the album.
  const QStringList all = {"  1. Guest - Buddy Holly", "  1. Help (2:18)", "  1. Ticket (3:10)",
                           "  2. Yesterday (2:05)"};
  EXPECT_EQ(lines(LAB.CDCoverText), all);
  EXPECT_EQ(lines(LAB.CDInsideText), all);
  EXPECT_EQ(lines(LAB.CassetteContentsA), QStringList({"  1. Guest - Buddy Holly", "  1. Help (2:18)"}));
  EXPECT_EQ(lines(LAB.CassetteContentsB),
            QStringList({"  1. Guest - Buddy Holly", "  1. Ticket (3:10)", "  2. Yesterday (2:05)"}));
}

// For the "various" artist, the spine, titles and flap carry the title alone, and every song line
// names its artist, turned round.
TEST_F(FillTest, ACompilationHasTheTitleAloneAndEachSongItsArtist) {
  albums({{"various", "Hits 98"}});
  songs({{.artist = "Beatles, The", .title = "Help", .track = 1, .albumId = 1, .side = 1},
         {.artist = "ABBA", .title = "Waterloo", .track = 2, .albumId = 1, .side = 1}});
  ASSERT_TRUE(fillFromAlbum(1));
  EXPECT_EQ(LAB.LabelDescription.str(), "Hits 98 - various");
  EXPECT_EQ(LAB.CDSpine.str(), "Hits 98");
  EXPECT_EQ(LAB.CDTitle.str(), "Hits 98");
  EXPECT_EQ(LAB.CassetteTitle.str(), "Hits 98");
  EXPECT_EQ(LAB.CassetteFlap.str(), "Hits 98");
  EXPECT_EQ(lines(LAB.CDCoverText), QStringList({"  1. Help - The Beatles", "  2. Waterloo - ABBA"}));
}

// With the artist first, the spine and flap use the filed name as it stands ("Beatles, The"). The
// delimiter replaces the "." after each number.
TEST_F(FillTest, TheSettingsPutTheArtistFirstAndChooseTheSeparator) {
  setting("LabelArtistTitleOrder", "Artist - Title");
  setting("GLO:Delimiter", "-");
  albums({{"Beatles, The", "Help"}});
  songs({{.artist = "Beatles, The", .title = "Help", .track = 1, .albumId = 1, .side = 1},
         {.artist = "Holly, Buddy", .title = "Guest", .track = 2, .albumId = 1, .side = 1}});
  ASSERT_TRUE(fillFromAlbum(1));
  EXPECT_EQ(LAB.LabelDescription.str(), "Help - The Beatles") << "the description keeps the album first";
  EXPECT_EQ(LAB.CDSpine.str(), "Beatles, The - Help");
  EXPECT_EQ(LAB.CassetteFlap.str(), "Beatles, The\nHelp");
  EXPECT_EQ(lines(LAB.CDCoverText), QStringList({"  1- Help", "  2- Buddy Holly - Guest"}));
}

// Numbers are right-aligned to three characters, so the 51st line is " 51." where the first is "
// 1.".
TEST_F(FillTest, SixtySongsFillOnlyTheFirstFiftyOne) {
  albums({{"ABBA", "Long"}});
  std::vector<Song> many;
  for (int i = 0; i < 60; ++i)
    many.push_back({.artist = "ABBA", .title = "Song", .track = i + 1, .albumId = 1, .side = 1});
  songs(many);
  ASSERT_TRUE(fillFromAlbum(1));
  const QStringList all = lines(LAB.CDCoverText);
  ASSERT_EQ(all.size(), 51);
  EXPECT_EQ(all.last(), " 51. Song");
}

// The fill reports false, yet the description is still written; only the song lists keep their
// earlier text.
TEST_F(FillTest, AnAlbumWithoutSongsLeavesTheListsAsTheyWere) {
  albums({{"ABBA", "Empty"}});
  LAB.CDCoverText = "typed by hand";
  LAB.CassetteContentsA = "side A by hand";
  EXPECT_FALSE(fillFromAlbum(1));
  EXPECT_EQ(LAB.LabelDescription.str(), "Empty - ABBA");
  EXPECT_EQ(LAB.CDCoverText.str(), "typed by hand");
  EXPECT_EQ(LAB.CassetteContentsA.str(), "side A by hand");
}

// MUS.ID = 1 loads the first song, whose media and file number select the others. The CD song is
// left out. The spine adds the first song's album and artist, and every line names its artist.
TEST_F(FillTest, AFileNumberGivesTheSongsFiledUnderItOnThatMedia) {
  songs({{.artist = "Beatles, The", .title = "Help", .album = "Mix", .media = "Cassette", .fileNumber = "12"},
         {.artist = "ABBA",
          .title = "Waterloo",
          .album = "Mix",
          .media = "Cassette",
          .fileNumber = "12",
          .seconds = 165},
         {.artist = "ABBA", .title = "Other media", .media = "CD", .fileNumber = "12"}});
  withFiles([] {
    MUS.ID = 1;
    ASSERT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
    ASSERT_TRUE(FillLabelFromFileNumber());
  });
  EXPECT_EQ(LAB.LabelDescription.str(), "File Number 12");
  EXPECT_EQ(LAB.CDSpine.str(), "File Number 12 - Mix - The Beatles");
  EXPECT_EQ(LAB.CassetteTitle.str(), "File Number 12\nMix\nThe Beatles");
  EXPECT_EQ(lines(LAB.CDCoverText), QStringList({"  1. Help - The Beatles", "  2. Waterloo - ABBA (2:45)"}));
}

// An id of 0 or one no longer stored both give "Default Font". The FON buffer is restored after
// the lookup.
TEST_F(FillTest, FontDescriptionsNameTheFavouriteOrTheDefault) {
  fonts({{"Arial", 12, 255, 700}});
  withFiles([] {
    EXPECT_EQ(FontDescription(1), "Arial, 12  Colour:  255  Style:  700");
    EXPECT_EQ(FontDescription(0), "Default Font");
    EXPECT_EQ(FontDescription(7), "Default Font") << "a favourite deleted since";
    FON.TypeFace = "kept";
    (void)FontDescription(1);
    EXPECT_EQ(FON.TypeFace.str(), "kept") << "the Fonts buffer is given back";
  });
}

}  // namespace
