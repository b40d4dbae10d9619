/*
 * Walks a small item file along its keys and in position order with next, previous, set, setFrom,
 * get and resetTo, checking the name and number of each record read. Every test runs twice, once
 * row by row and once with the QUICKSCAN option sent, so reading ahead must not change any
 * sequence. SetUp adds six records whose names repeat in different cases, and the order of adding
 * breaks ties within a key.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "tests/platform/files/test_file.h"
#include "tests/support/workspace.h"

namespace {

class NavigationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file.create().ok());
    ASSERT_TRUE(file.open().ok());
    // A true parameter sends the QUICKSCAN option before any record is read.
    if (GetParam()) file.sendOption("QUICKSCAN=on");
    // Names in the order added; equal names (in any case) must come back in this order.
    int n = 0;
    for (const char* name : {"b", "A", "c", "a", "B", "a"}) {
      rec.clear();
      rec.Name = name;
      rec.Number = ++n;
      // Records 1, 3 and 5 get the group odd; the others get a blank group.
      rec.Group = n % 2 ? "odd" : "";
      // Only record 2 gets a nonzero Small.
      rec.Small = n == 2 ? 5 : 0;
      ASSERT_TRUE(file.add().ok());
    }
  }
  void TearDown() override { file.close(); }

  // Reads `count` records in one direction and gives "name/number" of each.
  QStringList read(bool forward, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
      // Stops at the first failing read, so the list can be shorter than count.
      if (!(forward ? file.next() : file.previous()).ok()) break;
      out << rec.Name.str() + "/" + QString::number(rec.Number);
    }
    return out;
  }

  test::Workspace ws;
  test::ItemRecord rec;
  test::ItemFile file{rec};
};

TEST_P(NavigationTest, AKeyOrdersWithoutCaseAndKeepsEqualValuesInEntryOrder) {
  file.set(file.ByName);
  EXPECT_EQ(read(true, 10), QStringList({"A/2", "a/4", "a/6", "b/1", "B/5", "c/3"}));
  EXPECT_EQ(file.next().code, files::kNoRecord);
  EXPECT_EQ(read(false, 1), QStringList({"c/3"})) << "previous after the end reads the last record";
  file.set(file.ByName);
  // set restarts the sequence, and previous after a fresh set begins at the last record.
  EXPECT_EQ(read(false, 10), QStringList({"c/3", "B/5", "b/1", "a/6", "a/4", "A/2"}));
  EXPECT_EQ(file.previous().code, files::kNoRecord);
  EXPECT_EQ(read(true, 1), QStringList({"A/2"}));
}

TEST_P(NavigationTest, DirectionCanTurnAtAnyRecord) {
  file.set(file.ByName);
  EXPECT_EQ(read(true, 3), QStringList({"A/2", "a/4", "a/6"}));
  // After a/6, previous gives a/4: turning round does not return the record just read.
  EXPECT_EQ(read(false, 2), QStringList({"a/4", "A/2"}));
  // Forward after A/2 resumes at a/4.
  EXPECT_EQ(read(true, 4), QStringList({"a/4", "a/6", "b/1", "B/5"}));
}

TEST_P(NavigationTest, SetFromStartsAtTheBufferValues) {
  rec.Name = "B";
  file.setFrom(file.ByName);
  // setFrom with B starts at the first record equal without case, b/1; backwards from b it starts
  // at the last equal one, B/5.
  EXPECT_EQ(read(true, 3), QStringList({"b/1", "B/5", "c/3"}));
  rec.Name = "b";
  file.setFrom(file.ByName);
  EXPECT_EQ(read(false, 3), QStringList({"B/5", "b/1", "a/6"}));
  rec.Name = "bb";
  file.setFrom(file.ByName);
  // No name equals bb, so the walk starts at the next greater value, c.
  EXPECT_EQ(read(true, 1), QStringList({"c/3"}));
}

TEST_P(NavigationTest, GetAndResetPlaceTheSequence) {
  rec.Name = "A";
  // get finds the first of the three equal names and places the sequence there, so next continues
  // with a/4.
  ASSERT_TRUE(file.get(file.ByName).ok());
  EXPECT_EQ(rec.Number, 2) << "the first equal record in key order";
  EXPECT_EQ(read(true, 1), QStringList({"a/4"}));

  file.resetTo(file.ByName, 5);  // record number 5 was added fifth
  // The first read after resetTo returns the record at that position, in either direction.
  EXPECT_EQ(read(true, 2), QStringList({"B/5", "c/3"}));
  file.resetTo(file.ByName, 5);
  EXPECT_EQ(read(false, 2), QStringList({"B/5", "b/1"}));

  rec.clear();
  EXPECT_EQ(file.get(file.ByGroup).code, files::kRecordNotFound) << "blank values are not in an optional key";
  // Only six positions exist, so 99 finds nothing.
  EXPECT_EQ(file.get(99).code, files::kRecordNotFound);
}

TEST_P(NavigationTest, AnOptionalKeyLeavesOutRecordsWhoseLeadingComponentIsBlank) {
  file.set(file.ByGroup);
  // Records 1, 3, 5 have a group; record 2 has only its second component; 4 and 6 have neither.
  EXPECT_EQ(read(true, 10), QStringList({"b/1", "c/3", "B/5"}));
}

TEST_P(NavigationTest, FileOrderIsEntryOrder) {
  file.setByPosition();
  EXPECT_EQ(read(true, 2), QStringList({"b/1", "A/2"}));
  file.setByPosition();
  EXPECT_EQ(read(false, 1), QStringList({"a/6"}));
}

TEST_P(NavigationTest, WritesBetweenReadsAreSeen) {
  file.set(file.ByName);
  EXPECT_EQ(read(true, 1), QStringList({"A/2"}));
  rec.clear();
  rec.Name = "a";
  rec.Number = 7;
  ASSERT_TRUE(file.add().ok());
  file.resetTo(file.ByName, 2);
  // The new a/7 sorts after the other a's by entry order.
  EXPECT_EQ(read(true, 10), QStringList({"A/2", "a/4", "a/6", "a/7", "b/1", "B/5", "c/3"}));
}

TEST_P(NavigationTest, RewritesAlongTheWalkKeepItsOrder) {
  // A rewrite that leaves the walked key alone goes on with the next record; one that moves its
  // record further along the key meets it again there.
  file.set(file.ByName);
  QStringList seen;
  while (file.next().ok()) {
    seen << rec.Name.str() + "/" + QString::number(rec.Number);
    // Renaming record 4 to bz moves it behind B/5, where the walk meets it again. By then its name
    // is bz, so it is not renamed a second time, and the walk ends at c/3.
    if (rec.Number == 4 && rec.Name == "a") rec.Name = "bz";
    rec.Code = QString("c%1").arg(rec.Number);
    ASSERT_TRUE(file.put().ok());
  }
  EXPECT_EQ(seen, QStringList({"A/2", "a/4", "a/6", "b/1", "B/5", "bz/4", "c/3"}));
}

TEST_P(NavigationTest, AWriteThroughAnotherDeclarationIsSeenByTheWalk) {
  test::ItemRecord otherRec;
  test::ItemFile other{otherRec};
  ASSERT_TRUE(other.open().ok());
  file.set(file.ByName);
  EXPECT_EQ(read(true, 1), QStringList({"A/2"}));
  otherRec.Number = 6;
  ASSERT_TRUE(other.get(other.KeyNumber).ok());
  otherRec.Name = "a6";
  ASSERT_TRUE(other.put().ok());
  // The rename to a6 through the other declaration puts record 6 after a/4, where the walk reads
  // it under its new name.
  EXPECT_EQ(read(true, 2), QStringList({"a/4", "a6/6"}));
  other.close();
}

// Names the two instances after their read-ahead mode instead of a bare index.
INSTANTIATE_TEST_SUITE_P(ReadAhead, NavigationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "QuickScan" : "RowByRow"; });

}  // namespace
