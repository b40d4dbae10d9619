/*
 * Exercises files::File through a test item file: opening and creating, unique and optional keys,
 * and rewriting and deleting the current record. It also covers change detection against another
 * connection, transactions across files, streamed writes and rebuilding keys. Each test starts
 * from a file that SetUp creates and opens in the test workspace. addItem fills that file through
 * the record buffer, and RawDatabase reaches into the same database to act as another station.
 * Checks mostly read the code of the Status each call returns.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "platform/files/transaction.h"
#include "tests/platform/files/test_file.h"
#include "tests/support/raw_database.h"
#include "tests/support/workspace.h"

namespace {

using files::Status;

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file.create().ok());
    ASSERT_TRUE(file.open().ok());
  }
  void TearDown() override { file.close(); }
  // Clears the buffer so only the given name, code and number are set, then adds; a failed add
  // stops only this helper.
  void addItem(const char* name, const char* code = "", int number = 0) {
    rec.clear();
    rec.Name = name;
    rec.Code = code;
    rec.Number = number;
    ASSERT_TRUE(file.add().ok()) << name;
  }

  test::Workspace ws;
  test::ItemRecord rec;
  test::ItemFile file{rec};
};

TEST_F(FileTest, OpeningRefusesWhatIsMissingForeignOrOfAnotherLayout) {
  test::ItemRecord r2;
  test::ItemFile missing(r2, "nothere");
  EXPECT_EQ(missing.open().code, files::kFileNotFound);
  EXPECT_FALSE(QFile::exists(missing.path())) << "opening must not create the file";

  EXPECT_EQ(file.open().code, files::kFileAlreadyOpen);
  EXPECT_EQ(test::ItemFile(r2).create().code, files::kAccessDenied) << "create never replaces a file";

  // A text file with the data extension is refused, and its content is left unchanged.
  test::writeFile(ws.file("text.tps"), "this is no database at all, just text that someone left here\n");
  test::ItemFile text(r2, "text");
  EXPECT_EQ(text.open().code, files::kNotADataFile);
  EXPECT_EQ(test::readFile(ws.file("text.tps")),
            "this is no database at all, just text that someone left here\n");

  { test::RawDatabase(ws.file("foreign.tps")).exec("CREATE TABLE songs(a)"); }
  test::ItemFile foreign(r2, "foreign");
  EXPECT_EQ(foreign.open().code, files::kNotADataFile);

  // Declares a file named items with a ByName key over Name and Group; the file on disk does not
  // match this declaration, so open reports a layout mismatch.
  struct OtherLayout : files::File {
    explicit OtherLayout(test::ItemRecord& r) : File(r, "Items", "items", 2), b(r) {}
    test::ItemRecord& b;
    files::Key ByName{this, "ByName", {&b.Name, &b.Group}, files::kDuplicates};
  } changed(r2);
  EXPECT_EQ(changed.open().code, files::kLayoutMismatch);
}

TEST_F(FileTest, UniqueKeysCompareWithoutCaseBeyondAscii) {
  addItem("a", "Ärzte");
  rec.clear();
  rec.Name = "b";
  rec.Code = "ärzte";
  // Ärzte and ärzte differ only in case, so the unique code key refuses the second, and the status
  // names the key with its prefix.
  const Status dup = file.add();
  EXPECT_EQ(dup.code, files::kDuplicateKey);
  EXPECT_EQ(dup.key, "ITM:ByCode");
  rec.Code = "Arzte";
  EXPECT_TRUE(file.add().ok()) << "a different letter is not a different case";
  EXPECT_EQ(file.records(), 2);
}

TEST_F(FileTest, AnOptionalUniqueKeyAllowsAnyNumberOfBlanks) {
  addItem("one");
  addItem("two");
  addItem("three", "X1");
  rec.clear();
  rec.Code = "x1";
  // Blanks may repeat, but X1 and x1 still collide because they differ only in case.
  EXPECT_EQ(file.add().code, files::kDuplicateKey);
  int inCodeOrder = 0;
  file.set(file.ByCode);
  while (file.next().ok())
    ++inCodeOrder;
  EXPECT_EQ(inCodeOrder, 1) << "blank codes are not in the key";
}

TEST_F(FileTest, PutAndRemoveWorkOnTheCurrentRecord) {
  addItem("first", "", 1);
  addItem("second", "", 2);
  rec.Number = 1;
  // get by KeyNumber looks up the buffer's Number, here 1, and makes that record current for put
  // and remove.
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  EXPECT_EQ(rec.Name.str(), "first");
  rec.Name = "renamed";
  ASSERT_TRUE(file.put().ok());
  rec.clear();
  ASSERT_TRUE(file.get(file.position()).ok());
  EXPECT_EQ(rec.Name.str(), "renamed");
  rec.Code = "dup";
  ASSERT_TRUE(file.put().ok());
  rec.Number = 2;
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  rec.Code = "DUP";
  // Code DUP collides with record 1's dup without regard to case. The refused put leaves record 2
  // current, so remove deletes it.
  EXPECT_EQ(file.put().code, files::kDuplicateKey);
  ASSERT_TRUE(file.remove().ok());
  EXPECT_EQ(file.records(), 1);
  EXPECT_EQ(file.put().code, files::kNoRecord) << "nothing is current after a delete";
}

TEST_F(FileTest, AWatchedRecordChangedByAnotherStationIsNotOverwritten) {
  addItem("mine", "", 1);
  // watch applies to the following get, and the raw update bumps _chg as another station's write
  // would.
  file.watch();
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  test::RawDatabase(file.path()).exec("UPDATE data SET Name = 'theirs', _chg = _chg + 1");
  rec.Name = "mine again";
  EXPECT_EQ(file.put().code, files::kChangedByOther);
  // Watching again and rereading picks up the other station's value and counter, so the next put
  // is allowed.
  file.watch();
  ASSERT_TRUE(file.get(file.position()).ok());
  EXPECT_EQ(rec.Name.str(), "theirs");
  rec.Name = "merged";
  EXPECT_TRUE(file.put().ok()) << "a fresh watched read may write";
  test::RawDatabase(file.path()).exec("UPDATE data SET _chg = _chg + 1");
  // remove is checked against the watched counter in the same way as put.
  EXPECT_EQ(file.remove().code, files::kChangedByOther);
}

TEST_F(FileTest, ARewriteStoresTheWholeBufferAndCountsAsAChangeEvenWhenNothingDiffers) {
  addItem("mine", "c1", 1);
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  test::RawDatabase raw(file.path());
  // Another station changed the record, but this read was not watched, so put does not check it.
  raw.exec("UPDATE data SET Name = 'theirs', _chg = _chg + 1");
  rec.Code = "c2";
  ASSERT_TRUE(file.put().ok());
  EXPECT_EQ(raw.value("SELECT Name || '/' || Code FROM data"), "mine/c2")
      << "an unwatched rewrite stores the record as the buffer holds it, fields it did not change included";

  test::ItemRecord otherRec;
  test::ItemFile other{otherRec};
  ASSERT_TRUE(other.open().ok());
  other.watch();
  // The second declaration watches the same record, found by the position current in file.
  ASSERT_TRUE(other.get(file.position()).ok());
  const QString before = raw.value("SELECT _chg FROM data");
  ASSERT_TRUE(file.put().ok());
  // A put with an unchanged buffer still raises _chg by one, and the watching declaration sees
  // that.
  EXPECT_EQ(raw.value("SELECT _chg FROM data").toInt(), before.toInt() + 1);
  EXPECT_EQ(other.put().code, files::kChangedByOther) << "a rewrite that changes nothing is still a change";
  other.close();
}

TEST_F(FileTest, ATransactionCoversSeveralFilesAndRollsBackWhole) {
  test::ItemRecord r2;
  test::ItemFile second(r2, "second");
  ASSERT_TRUE(second.create().ok());
  ASSERT_TRUE(second.open().ok());
  // One transaction spans both files, and rollback undoes the adds in each.
  ASSERT_TRUE(files::beginTransaction(2000, {&file, &second}).ok());
  addItem("in first");
  r2.Name = "in second";
  ASSERT_TRUE(second.add().ok());
  files::rollback();
  EXPECT_EQ(file.records(), 0);
  EXPECT_EQ(second.records(), 0);

  ASSERT_TRUE(files::beginTransaction(2000, {&file, &second}).ok());
  addItem("kept");
  ASSERT_TRUE(second.add().ok());
  ASSERT_TRUE(files::commit().ok());
  EXPECT_EQ(file.records(), 1);
  EXPECT_EQ(second.records(), 1);
  second.close();
}

TEST_F(FileTest, ATransactionWaitsForAnotherStationThenGivesUp) {
  test::RawDatabase other(file.path());
  // BEGIN IMMEDIATE on another connection holds the write lock, so beginTransaction fails with
  // kFileLocked; once the lock is released, the same call succeeds.
  ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  EXPECT_EQ(files::beginTransaction(200, {&file}).code, files::kFileLocked);
  other.exec("ROLLBACK");
  ASSERT_TRUE(files::beginTransaction(200, {&file}).ok());
  files::rollback();
}

TEST_F(FileTest, StreamWritesBecomeDurableTogetherAtTheFlush) {
  // In stream mode the adds run inside a transaction that holds the write lock until flush.
  file.stream();
  addItem("a");
  addItem("b");
  EXPECT_TRUE(files::inTransaction()) << "the writes wait for the flush";
  test::RawDatabase other(file.path());
  EXPECT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_BUSY) << "no other station sees half a batch";
  ASSERT_TRUE(file.flush().ok());
  EXPECT_FALSE(files::inTransaction());
  EXPECT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  other.exec("ROLLBACK");
  addItem("c");
  EXPECT_FALSE(files::inTransaction()) << "after the flush each write is durable by itself";

  // Inside an explicit transaction, flush does not commit; the rollback drops d and leaves a, b
  // and c.
  ASSERT_TRUE(files::beginTransaction(2000, {&file}).ok());
  file.stream();
  addItem("d");
  ASSERT_TRUE(file.flush().ok());
  EXPECT_TRUE(files::inTransaction()) << "inside a transaction the stream is its part";
  files::rollback();
  EXPECT_EQ(file.records(), 3);

  // Close flushes the pending stream, so e survives the reopen as the fourth record.
  file.stream();
  addItem("e");
  file.close();
  EXPECT_FALSE(files::inTransaction()) << "closing flushes";
  ASSERT_TRUE(file.open().ok());
  EXPECT_EQ(file.records(), 4);
}

TEST_F(FileTest, RebuildingKeysKeepsEveryRecordAndTheCount) {
  for (const char* n : {"c", "a", "b"})
    addItem(n);
  // Records added as c, a, b come back in name order after the rebuild.
  ASSERT_TRUE(file.rebuildKeys().ok());
  EXPECT_EQ(file.records(), 3);
  file.set(file.ByName);
  ASSERT_TRUE(file.next().ok());
  EXPECT_EQ(rec.Name.str(), "a");
}

}  // namespace
