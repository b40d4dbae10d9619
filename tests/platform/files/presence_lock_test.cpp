// The presence lock every program holds on the files it has open. A second lock in this process
// plays the other program: open-file-description locks conflict between descriptions, whoever
// holds them.
#include "platform/files/presence_lock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "platform/files/transaction.h"
#include "tests/platform/files/test_file.h"
#include "tests/support/raw_database.h"
#include "tests/support/workspace.h"

namespace {

using files::PresenceLock;

// Each test starts from a freshly created item file that is closed again after; otherProgramTakes
// stands in for a second program trying the same file's presence lock.
class Presence : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(file.create().ok()); }
  void TearDown() override { file.close(); }
  // A new PresenceLock on each call, so every attempt is a lock of its own that conflicts with the
  // file's as another program's would; only the status code is returned.
  int otherProgramTakes(PresenceLock::Mode mode) {
    PresenceLock other;
    return other.take(file.path(), mode).code;
  }

  test::Workspace ws;
  test::ItemRecord rec;
  test::ItemFile file{rec};
};

// Closing any descriptor of a file drops all of a process's classic POSIX record locks on it, so
// each step below, which makes SQLite open or close descriptors of the same file, would lose a
// lock of that kind; after every step the lock must still refuse an exclusive taker and admit a
// shared one.
TEST_F(Presence, HeldFromOpenToCloseWhateverSQLiteDoesWithItsOwnDescriptors) {
  ASSERT_TRUE(file.open().ok());
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"opened", [] {}},
      {"after another connection of this process opened, read and closed the file",
       [&] { EXPECT_EQ(test::RawDatabase(file.path()).value("SELECT count(*) FROM data"), "0"); }},
      {"after a transaction took and dropped SQLite's locks",
       [&] {
         // The transaction covers this file only, so SQLite takes and drops its own locks on it
         // while the presence lock stays.
         ASSERT_TRUE(files::beginTransaction(2000, {&file}).ok());
         rec.Name = "one";
         ASSERT_TRUE(file.add().ok());
         ASSERT_TRUE(files::commit().ok());
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.run();
    EXPECT_EQ(otherProgramTakes(PresenceLock::Mode::Exclusive), files::kFileLocked);
    EXPECT_EQ(otherProgramTakes(PresenceLock::Mode::Shared), files::kNoError) << "openers share it";
  }
  // Closing is what lets go of the lock: only now may another program hold the file alone.
  file.close();
  EXPECT_EQ(otherProgramTakes(PresenceLock::Mode::Exclusive), files::kNoError);
}

TEST_F(Presence, TheLockLiesOutsideTheBytesSQLiteLocks) {
  PresenceLock sole;
  ASSERT_TRUE(sole.take(file.path(), PresenceLock::Mode::Exclusive).ok());
  test::RawDatabase raw(file.path());
  // BEGIN EXCLUSIVE succeeds while the presence lock is held exclusively, which can only be so if
  // the two lock ranges do not overlap.
  ASSERT_EQ(raw.exec("BEGIN EXCLUSIVE"), SQLITE_OK) << "every one of SQLite's lock bytes";
  EXPECT_EQ(raw.exec("INSERT INTO data(Name) VALUES('two')"), SQLITE_OK);
  EXPECT_EQ(raw.exec("COMMIT"), SQLITE_OK);
}

TEST_F(Presence, AnExclusiveOpenIsRefusedWhileAnotherProgramHasTheFileAndKeepsItFromOthers) {
  {
    PresenceLock other;
    ASSERT_TRUE(other.take(file.path(), PresenceLock::Mode::Shared).ok());
    // A shared holder elsewhere is enough to refuse an exclusive open, and the refused open leaves
    // the file closed.
    EXPECT_EQ(file.open(files::Access::Exclusive).code, files::kAccessDenied);
    EXPECT_FALSE(file.isOpen());
  }
  // The other lock ends with its block, so the exclusive open now succeeds and in turn refuses
  // even shared takers.
  ASSERT_TRUE(file.open(files::Access::Exclusive).ok());
  EXPECT_EQ(otherProgramTakes(PresenceLock::Mode::Shared), files::kFileLocked);
}

// A closed file rebuilt as its only user: not while another program, or another declaration of
// this one, has it open.
TEST_F(Presence, ARebuildAloneIsRefusedWhileAnybodyElseHasTheFile) {
  {
    PresenceLock other;
    ASSERT_TRUE(other.take(file.path(), PresenceLock::Mode::Shared).ok());
    EXPECT_EQ(file.rebuildKeys(files::Access::Exclusive).code, files::kAccessDenied);
  }
  // A second ItemFile over a record of the same kind opens the same path, standing in for another
  // declaration of this program.
  test::ItemRecord aliasRecord;
  test::ItemFile alias{aliasRecord};
  ASSERT_TRUE(alias.open().ok());
  EXPECT_EQ(file.rebuildKeys(files::Access::Exclusive).code, files::kAccessDenied);
  alias.close();
  EXPECT_TRUE(file.rebuildKeys(files::Access::Exclusive).ok());
  // The rebuild held the lock only for its own run.
  EXPECT_EQ(otherProgramTakes(PresenceLock::Mode::Exclusive), files::kNoError) << "and let go of after";
}

TEST_F(Presence, AnOpenWaitsForAnExclusiveHolderThenReportsTheFileLocked) {
  PresenceLock sole;
  ASSERT_TRUE(sole.take(file.path(), PresenceLock::Mode::Exclusive).ok());
  // The refusal here is kFileLocked, not the kAccessDenied that the exclusive opens above get.
  EXPECT_EQ(file.open().code, files::kFileLocked);
  EXPECT_FALSE(file.isOpen());
  // Once the holder lets go, the same file object opens, so the refused attempt kept nothing open
  // or locked.
  sole.release();
  EXPECT_TRUE(file.open().ok()) << "nothing of the refused open is left behind";
}

}  // namespace
