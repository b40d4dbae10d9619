/*
 * Exercises View, which reads an item file page by page in a key's order, forward or backward from
 * an anchor, and puts each record into the file's record before calling back. A fixture adds 30
 * items; the helper read collects their numbers, and pageThrough starts each page at the anchor
 * after the last record read, as a scrolling browse would. The tests cover the key order both
 * ways, anchors around a loaded record and at the buffer's values, ranges, SQL conditions and test
 * callbacks that narrow the pages, empty ends, and a descending view over a key made on the spot.
 */
#include "platform/files/view.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/platform/files/test_file.h"
#include "tests/support/workspace.h"

namespace {

using Anchor = files::View::Anchor;

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file.create().ok());
    ASSERT_TRUE(file.open().ok());
    // 30 items in three groups; names repeat so that equal keys follow one another by position.
    for (int n = 1; n <= 30; ++n) {
      rec.clear();
      rec.Number = n;
      // Traced: the name is name((n*7) mod 10), so n = 5, 15 and 25 all get "name5" and each name
      // occurs three times; Group follows n mod 3 and Small is n mod 5.
      rec.Name = QString("name%1").arg((n * 7) % 10);
      rec.Group = n % 3 == 0 ? "Gamma" : n % 3 == 1 ? "alpha" : "Beta";
      rec.Small = n % 5;
      ASSERT_TRUE(file.add().ok());
    }
  }
  void TearDown() override { file.close(); }

  // The callback runs once per record with the record already in rec, so it reads the number
  // there; a failing status fails the test and prints both the status text and the driver's text.
  QList<int> read(files::View& v, bool forward, const Anchor& from, int count) {
    QList<int> numbers;
    const files::Status s = forward ? v.forward(from, count, [&] { numbers << rec.Number; })
                                    : v.backward(from, count, [&] { numbers << rec.Number; });
    EXPECT_TRUE(s.ok()) << s.text.toStdString() << " " << s.driverText.toStdString();
    return numbers;
  }
  // Every record of the view, page by page forward, as a browse scrolls.
  QList<int> pageThrough(files::View& v, int page) {
    QList<int> all;
    Anchor a{Anchor::Start};
    for (;;) {
      QList<int> got = read(v, true, a, page);
      all += got;
      // A short page ends the loop, and when the count is a multiple of the page the last read
      // returns nothing; with 30 records and pages of 7 the pages hold 7, 7, 7, 7 and 2.
      if (got.size() < page) return all;
      // After the record in the buffer, which is the last one the page read.
      a = v.anchorOfBuffer(Anchor::After);
    }
  }

  test::Workspace ws;
  test::ItemRecord rec;
  test::ItemFile file{rec};
};

TEST_F(ViewTest, PagesInEitherDirectionGiveTheKeyOrder) {
  files::View v(file, file.ByName);
  const QList<int> all = read(v, true, {Anchor::Start}, 100);
  ASSERT_EQ(all.size(), 30);
  EXPECT_EQ(pageThrough(v, 7), all);
  QList<int> backward = read(v, false, {Anchor::End}, 100);
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, all);
  // Around one record in the middle, among equal names.
  rec.Number = all[12];
  // Loading by number fills the buffer, from which the anchors below take their place in the
  // ByName order.
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  const Anchor after = v.anchorOfBuffer(Anchor::After), before = v.anchorOfBuffer(Anchor::Before),
               at = v.anchorOfBuffer(Anchor::At);
  EXPECT_EQ(read(v, true, after, 3), all.mid(13, 3));
  // Before leaves out the buffer's record and reads away from it; At includes it in either
  // direction.
  EXPECT_EQ(read(v, false, before, 3), QList<int>({all[11], all[10], all[9]}));
  EXPECT_EQ(read(v, true, at, 2), all.mid(12, 2));
  EXPECT_EQ(read(v, false, at, 2), QList<int>({all[12], all[11]}));
}

TEST_F(ViewTest, TheBufferValuesLocateTheFirstRecordAtOrAfterThem) {
  files::View v(file, file.ByName);
  rec.Name = "NAME5";
  // Only items 5, 15 and 25 are named name5; item 5 comes first among them, and the upper-case
  // value still finds it.
  EXPECT_EQ(read(v, true, v.anchorOfBuffer(Anchor::Values), 1), QList<int>({5})) << "keys ignore case";
  // No item has this name; it sorts after name5 and before name6, so the first record at or after
  // it is a name6 one.
  rec.Name = "name55";
  QList<int> after = read(v, true, v.anchorOfBuffer(Anchor::Values), 1);
  rec.Number = after.value(0);
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  EXPECT_EQ(rec.Name.str(), "name6");
}

TEST_F(ViewTest, ARangeAndAFilterLimitThePages) {
  files::View v(file, file.ByGroup);
  // Matches the group Beta despite the case: the ten items with n mod 3 equal to 2.
  v.setRange({QString("BETA")});
  QList<int> beta = pageThrough(v, 4);
  EXPECT_EQ(beta.size(), 10);
  for (int n : beta)
    EXPECT_EQ(n % 3, 2);
  // The range still applies; of the Beta items, Small >= 3 keeps 8, 14, 23 and 29.
  v.setCondition("\"Small\" >= ?", {qlonglong(3)});
  const QList<int> filtered = pageThrough(v, 2);
  for (int n : filtered)
    EXPECT_TRUE(n % 3 == 2 && n % 5 >= 3) << n;
  EXPECT_EQ(filtered.size(), 4);
  // An empty condition with no values drops the filter and leaves the range.
  v.setCondition(QString(), {});
  v.setTest([this] { return rec.Number > 20; });
  // The Beta items above 20 are 23, 26 and 29, whose Small values are 3, 1 and 4, hence the order
  // 26, 23, 29.
  EXPECT_EQ(pageThrough(v, 2), QList<int>({26, 23, 29})) << "the key orders by Group, then Small";
}

TEST_F(ViewTest, EndsOfAViewAreQuiet) {
  files::View v(file, file.ByName);
  v.setRange({QString("no such name")});
  EXPECT_EQ(read(v, true, {Anchor::Start}, 5), QList<int>());
  // Neither direction fails on an empty range; the read succeeds with no records.
  EXPECT_EQ(read(v, false, {Anchor::End}, 5), QList<int>());
  files::View whole(file, file.ByName);
  EXPECT_EQ(read(whole, false, {Anchor::Start}, 5), QList<int>()) << "nothing lies before the start";
}

}  // namespace

namespace {

// An order over a field no key leads by, read either way round: a descending view reads the
// ascending order backward, page by page and around a record, and its locator finds the first
// record at or below the value.
TEST_F(ViewTest, AnOrderOfAnyFieldReadsEitherWayRound) {
  // A key over Small alone, made for this test and not one of the file's own.
  files::Key bySmall(file, {&rec.Small});
  files::View up(file, bySmall);
  const QList<int> ascending = read(up, true, {Anchor::Start}, 100);
  ASSERT_EQ(ascending.size(), 30);
  for (int i = 1; i < 30; ++i)
    EXPECT_LE((ascending[i - 1]) % 5, ascending[i] % 5) << "by the field's value";
  EXPECT_EQ(pageThrough(up, 7), ascending);

  files::View down(file, bySmall);
  // Descending reads the ascending order backward, so even records with equal Small come in the
  // reverse of their ascending order.
  down.setDescending(true);
  QList<int> descending = ascending;
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(pageThrough(down, 7), descending);
  QList<int> back = read(down, false, {Anchor::End}, 100);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, descending);
  rec.Number = descending[12];
  ASSERT_TRUE(file.get(file.KeyNumber).ok());
  const Anchor after = down.anchorOfBuffer(Anchor::After), before = down.anchorOfBuffer(Anchor::Before),
               at = down.anchorOfBuffer(Anchor::At);
  EXPECT_EQ(read(down, true, after, 3), descending.mid(13, 3));
  EXPECT_EQ(read(down, false, before, 2), QList<int>({descending[11], descending[10]}));
  EXPECT_EQ(read(down, true, at, 2), descending.mid(12, 2));
  // The Values anchor uses the buffer's Small; in the descending order it finds the first record
  // whose Small is 2 or less.
  rec.Small = 2;
  const auto firstAtOrBelowTwo =
      std::find_if(descending.begin(), descending.end(), [](int n) { return n % 5 <= 2; });
  EXPECT_EQ(read(down, true, down.anchorOfBuffer(Anchor::Values), 1), QList<int>({*firstAtOrBelowTwo}));
}

}  // namespace
