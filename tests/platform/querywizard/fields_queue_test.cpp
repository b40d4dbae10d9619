// The fields queue as windows fill it: one row per row of the text, or, for a text that cannot be
// read, no row at all and the error's number.
#include <gtest/gtest.h>

#include "platform/querywizard/query_wizard.h"

namespace {

// The text holds non-ASCII separators, so it is decoded as UTF-8 into a QString.
QString rowsOf(const char* text) {
  return QString::fromUtf8(text);
}

TEST(FieldsQueue, EachRowOfTheTextBecomesARowOfTheQueue) {
  TCQW::FieldsQueue queue;
  qint32 error = -1;
  // Each row ends with « and its fields are separated by ¦; the error number is written back, 0
  // meaning the text was read.
  TCQW::TC_ADDFIELDSQUEUEDATA(queue,
                              rowsOf("Category¦0¦CAT:Category¦@s30¦30¦1¦1¦¦¦«"
                                     "Release¦0¦MUS:ReleaseDate¦@d2¦4¦2¦1¦¦¦«"
                                     "Skips¦0¦MUS:Skips¦@n3¦1¦2¦2¦¦Skips¦«"
                                     "Type of ending¦0¦MUS:EndType¦@s6¦6¦1¦3¦¦Slow|Fast|Abrupt¦«"
                                     "Side / Disc¦0¦MUS:Side¦@n2b¦1¦2¦1¦¦¦«"),
                              error);
  ASSERT_EQ(error, 0);
  // Called after the rows were added, it names the set and leaves the rows in place.
  TCQW::TC_INITFIELDSQUEUE(queue, "SONGS");
  ASSERT_EQ(queue.rows.size(), 5u);
  EXPECT_EQ(queue.set, "SONGS");
  const TCQW::FIELDSQUEUE& ending = queue.rows[3];
  EXPECT_EQ(ending.QWFLDDESC, "Type of ending");
  EXPECT_EQ(ending.QWFLDNAME, "MUS:EndType");
  EXPECT_EQ(ending.QWFLDPICTURE, "@s6");
  EXPECT_EQ(ending.QWFLDLENGTH, 6);
  // The row's 1 in the sixth field is the text type and its 3 in the seventh the drop list.
  EXPECT_EQ(ending.QWFLDDATATYPE, TCQW::kText);
  EXPECT_EQ(ending.QWFLDCONTROL, TCQW::kDropList);
  EXPECT_EQ(ending.QWFLDOPTIONS, "Slow|Fast|Abrupt");
  std::vector<std::pair<int, int>> pointers;
  for (const TCQW::FIELDSQUEUE& r : queue.rows)
    pointers.emplace_back(r.QWFLDQPOINTER, r.QWFLDFIELDPOINTER);
  // Traced: the data types of the five rows are 1, 2, 2, 1, 2, so the count within each type gives
  // 1, 1, 2, 2, 3, while the place in the queue runs from 1 to 5.
  EXPECT_EQ(pointers, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}))
      << "places in the queue, and among the fields of the same data type";
}

TEST(FieldsQueue, ATextThatCannotBeReadAddsNothingAndSaysWhy) {
  // By the cases: 1 is a row without its closing «, 2 a row with one field too few or too many, 3
  // a length that is not a number, 4 a type or control value out of range, 5 a blank description
  // or a field name that is an expression, starts with a digit or is a keyword, and 6 a field name
  // given twice, in any case, or already queued.
  const struct {
    const char* rows;
    qint32 error;
  } cases[] = {
      {"Artist¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦¦", 1},
      {"Artist¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦¦«Title¦0¦MUS:Title", 1},
      {"Artist¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦«", 2},
      {"Artist¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦¦¦«", 2},
      {"Artist¦0¦MUS:Artist¦@s50¦fifty¦1¦1¦¦¦«", 3},
      {"Artist¦0¦MUS:Artist¦@s50¦50¦3¦1¦¦¦«", 4},
      {"Artist¦0¦MUS:Artist¦@s50¦50¦1¦4¦¦¦«", 4},
      {" ¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦¦«", 5},
      {"Artist¦0¦MUS:Artist = 'x'¦@s50¦50¦1¦1¦¦¦«", 5},
      {"Artist¦0¦1MUS¦@s50¦50¦1¦1¦¦¦«", 5},
      {"Artist¦0¦AND¦@s50¦50¦1¦1¦¦¦«", 5},
      {"Artist¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦¦«Also artist¦0¦mus:artist¦@s50¦50¦1¦1¦¦¦«", 6},
      {"Media¦0¦MED:Media¦@s20¦20¦1¦1¦¦¦«", 6},  // already in the queue
  };
  for (const auto& c : cases) {
    TCQW::FieldsQueue queue;
    qint32 error = -1;
    // Each case starts from a queue that already holds the Media row, so a field that is already
    // queued can be caught.
    TCQW::TC_ADDFIELDSQUEUEDATA(queue, rowsOf("Media¦0¦MED:Media¦@s20¦20¦1¦1¦¦¦«"), error);
    ASSERT_EQ(error, 0);
    TCQW::TC_ADDFIELDSQUEUEDATA(queue, rowsOf(c.rows), error);
    EXPECT_EQ(error, c.error) << c.rows;
    // Nothing of a bad text is added, not even the whole rows before the fault.
    EXPECT_EQ(queue.rows.size(), 1u) << c.rows;
  }
}

}  // namespace
