/*
 * Tests NumberAndAdd, which numbers the record in a file's buffer and adds it. The fixture creates
 * and opens Cantorix and Categories, and runs each call on a program thread as a form does,
 * pumping events until it returns or a message box appears. The tests show song IDs counting up
 * across the file and track numbers counting within one album side. They also show a Retry or
 * Cancel choice after failed adds, and an immediate refusal when a key that is not numbered
 * repeats; in both failing cases the buffer gets the prepared record back.
 */
#include "storage/auto_number.h"

#include <gtest/gtest.h>

#include "platform/runtime/threads.h"
#include "storage/records.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

class AutoNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    clearRecordBuffers();
    for (files::File* f : {static_cast<files::File*>(&Cantorix), static_cast<files::File*>(&Categories)}) {
      ASSERT_TRUE(f->create().ok());
      ASSERT_TRUE(f->open().ok());
    }
  }
  void TearDown() override {
    rt::abandonAll();
    Cantorix.close();
    Categories.close();
  }
  // Runs NumberAndAdd on a program thread, as a form does.
  bool numberAndAdd(files::File& f) {
    // added is set only after NumberAndAdd returns, so this gives false when the wait ends on a
    // message box.
    bool done = false, added = false;
    rt::start([&] {
      added = NumberAndAdd(f);
      done = true;
    });
    EXPECT_TRUE(test::runUntil([&] { return done || test::messageBox(); }));
    return added;
  }
  // Adds a song of album `album`, side `side`; gives its number and track.
  std::pair<int, int> addSong(int album, int side) {
    MUS.clear();
    MUS.AlbumID = album;
    MUS.Side = side;
    EXPECT_TRUE(numberAndAdd(Cantorix));
    // Read from MUS after the add, so these are the ID and track NumberAndAdd gave the record.
    return {MUS.ID.get(), MUS.TrackNumber.get()};
  }
  test::Workspace ws;
};

// Tracks: album 7 side 1 gets 1, 2 and later 3; side 2 starts at 1; album 3 starts at 1 though
// album 7 already has tracks.
TEST_F(AutoNumber, SongsAreNumberedInTheFileAndTracksWithinTheirAlbumSide) {
  EXPECT_EQ(addSong(0, 0), std::make_pair(1, 1)) << "the very first song";
  EXPECT_EQ(addSong(7, 1), std::make_pair(2, 1));
  EXPECT_EQ(addSong(7, 1), std::make_pair(3, 2));
  EXPECT_EQ(addSong(7, 2), std::make_pair(4, 1));
  EXPECT_EQ(addSong(3, 1), std::make_pair(5, 1)) << "a lower album does not see album 7's tracks";
  EXPECT_EQ(addSong(7, 1), std::make_pair(6, 3));
  EXPECT_EQ(Cantorix.records(), 6);
}

TEST_F(AutoNumber, AfterThreeFailedAddsTheUserChoosesWhetherToGoOn) {
  // A file that takes no writes: every add fails, whatever the number.
  Categories.close();
  // Opened read-only, so each add fails whatever number it gets.
  ASSERT_TRUE(Categories.open(files::Access::ReadOnly).ok());
  CAT.clear();
  CAT.Category = "Rock";
  bool done = false, added = true;
  rt::start([&] {
    added = NumberAndAdd(Categories);
    done = true;
  });
  // Retry starts another round of attempts, which fail again; Cancel ends it, and NumberAndAdd
  // returns false.
  ASSERT_TRUE(test::answer("Retry", "Attempts to automatically number this record have failed."));
  ASSERT_TRUE(test::answer("Cancel", "Attempts to automatically number this record have failed."));
  ASSERT_TRUE(test::runUntil([&] { return done; }));
  EXPECT_FALSE(added);
  EXPECT_EQ(CAT.Category.str(), "Rock") << "the prepared record is back in the buffer";
  EXPECT_EQ(Categories.records(), 0);
}

TEST_F(AutoNumber, ARecordThatRepeatsAKeyTheProgramDoesNotNumberIsRefusedAtOnce) {
  CAT.CategoryID = 1;
  CAT.Category = "Rock";
  ASSERT_TRUE(Categories.add().ok());
  CAT.clear();
  CAT.Category = "ROCK";  // the unique name key: numbering again cannot help
  bool done = false, added = true;
  rt::start([&] {
    added = NumberAndAdd(Categories);
    done = true;
  });
  // The repeated name is refused with no retry question.
  ASSERT_TRUE(test::answer("OK", "Adding this record creates a duplicate entry for the key:CAT:KeyCategory"));
  ASSERT_TRUE(test::runUntil([&] { return done; }));
  EXPECT_FALSE(added);
  EXPECT_EQ(CAT.Category.str(), "ROCK") << "the prepared record is back in the buffer";
  EXPECT_EQ(Categories.records(), 1);
}

}  // namespace
