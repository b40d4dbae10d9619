// The wizard's pages, worked as a user works them: every operation on every kind of field gives the
// records a filter written by hand gives, and what the user types is a value, never part of the
// filter's structure.
#include <gtest/gtest.h>

#include <QDate>
#include <QMessageBox>
#include <set>

#include "platform/expr/expression.h"
#include "platform/picture/day_numbers.h"
#include "tests/platform/querywizard/wizard_driver.h"
#include "tests/support/ui_driver.h"

namespace {

// Declares the "SNG" record with the field names the wizard's rows use, so filters written as
// SNG:Field resolve against it once bound.
struct SongRecord : files::Record {
  SongRecord() : Record("SNG") {}
  files::String<40> Title{this, "Title"};
  files::String<40> Artist{this, "Artist"};
  files::Long Year{this, "Year"};
  files::Long Released{this, "Released"};
  files::Byte Live{this, "Live"};
  files::String<6> Ending{this, "Ending"};
  files::Memo<2000> Notes{this, "Notes"};
};

// An invalid `released` date stands for a record with no date. `live` is 0 or 1, matching the
// check box field.
struct Song {
  const char* title;
  const char* artist;
  int year;
  QDate released;
  int live;
  const char* ending;
  QString notes;
};

// The 29-character phrase repeated 35 times gives 1015 characters, and `left` cuts that to exactly
// 1000.
const QString kThousand = QString("Lorem ipsum, dolor sit amet. ").repeated(35).left(1000);

// Indexes 0 and 1 differ only in letter case. Index 2 has a negative year, 3 has notes full of
// quotes and filter symbols, 4 has non-ASCII letters, and 5 is blank except for the long note.
const std::vector<Song> kSongs = {
    {"Love Song", "Cure", 1989, {1989, 5, 2}, 1, "Slow", ""},
    {"love song", "Adele", 2015, {2015, 10, 23}, 0, "Fast", "it's"},
    {"Song of Love", "Abba", -1975, {1975, 3, 1}, 0, "", ""},
    {"Yesterday", "Beatles", 1965, {1965, 8, 6}, 1, "Abrupt", "O'Brien | A&B (x) = 'y'"},
    {"Über Alles", "Ärzte", 1990, {1990, 1, 1}, 0, "", "Straße"},
    {"", "", 0, {}, 0, "", kThousand},
};

class QueryWizardTest : public test::WizardTest {
 protected:
  // The songs the filter keeps, by their place in kSongs.
  std::set<int> kept(const QString& filter) {
    // `rec` is bound once and refilled for each song, so the one parsed expression reads the
    // current song's values. A parse failure records a failure and returns an empty set.
    SongRecord rec;
    expr::Bindings names;
    names.bind(rec);
    QString error;
    const std::optional<expr::Expression> e = expr::parse(filter, names, &error);
    EXPECT_TRUE(e.has_value()) << filter.toStdString() << ": " << error.toStdString();
    std::set<int> out;
    for (int i = 0; e && i < int(kSongs.size()); ++i) {
      const Song& s = kSongs[i];
      rec.Title = QString::fromUtf8(s.title);
      rec.Artist = QString::fromUtf8(s.artist);
      rec.Year = s.year;
      // A song with no date is stored as day number 0.
      rec.Released = s.released.isValid() ? pic::dayNumber(s.released) : 0;
      rec.Live = s.live;
      rec.Ending = s.ending;
      rec.Notes = s.notes;
      if (e->isTrue()) out.insert(i);
    }
    return out;
  }
};

TEST_F(QueryWizardTest, EveryOperationKeepsTheRecordsAHandWrittenFilterKeeps) {
  // Results are compared as kept sets, not filter strings. For example, "Title is more than song"
  // keeps indexes 2, 3 and 4, because comparing without case, "love song" and "" fall below
  // "song".
  const struct {
    const char* field;
    const char* operation;
    const char* value;  // null: the operation takes none
    const char* byHand;
  } cases[] = {
      {"Title", "equals", "love SONG", "LOWER(SNG:Title) = 'love song'"},
      {"Title", "does not equal", "Love Song", "NOT LOWER(SNG:Title) = 'love song'"},
      {"Title", "is more than", "song",
       "SNG:Title = 'Song of Love' OR SNG:Title = 'Yesterday' OR SNG:Title = 'Über Alles'"},
      {"Title", "is less than", "M", "LOWER(SNG:Title) = 'love song' OR SNG:Title = ''"},
      {"Title", "is at least", "YESTERDAY", "SNG:Title = 'Yesterday' OR SNG:Title = 'Über Alles'"},
      {"Title", "is at most", "love song", "LOWER(SNG:Title) = 'love song' OR SNG:Title = ''"},
      {"Title", "starts with", "LOVE", "LEFT(LOWER(SNG:Title), 4) = 'love'"},
      {"Title", "does not start with", "love", "LEFT(LOWER(SNG:Title), 4) <> 'love'"},
      {"Title", "holds", "SONG", "INSTRING('song', LOWER(SNG:Title)) > 0"},
      {"Title", "does not hold", "song", "INSTRING('song', LOWER(SNG:Title)) = 0"},
      {"Title", "starts with", "über", "SNG:Artist = 'Ärzte'"},
      {"Year", "equals", "1965", "SNG:Artist = 'Beatles'"},
      {"Year", "does not equal", "1965", "SNG:Artist <> 'Beatles'"},
      {"Year", "is more than", "1989", "SNG:Artist = 'Adele' OR SNG:Artist = 'Ärzte'"},
      {"Year", "is less than", "1989", "SNG:Artist = 'Abba' OR SNG:Artist = 'Beatles' OR SNG:Artist = ''"},
      {"Year", "is at least", "1989", "SNG:Year = 1989 OR SNG:Year = 2015 OR SNG:Year = 1990"},
      {"Year", "is at most", "-1975", "SNG:Artist = 'Abba'"},
      {"Released", "equals", "05/02/1989", "SNG:Artist = 'Cure'"},
      {"Released", "does not equal", "5/2/1989", "SNG:Artist <> 'Cure'"},
      {"Released", "is more than", "12/31/1989", "SNG:Artist = 'Adele' OR SNG:Artist = 'Ärzte'"},
      {"Released", "is less than", "01/01/1966", "SNG:Year = 1965 OR SNG:Year = 0"},
      {"Released", "is at least", "01/01/1990", "SNG:Artist = 'Adele' OR SNG:Artist = 'Ärzte'"},
      {"Released", "is at most", "3/1/1975", "SNG:Year = -1975 OR SNG:Year = 1965 OR SNG:Year = 0"},
      {"Live", "is ticked", nullptr, "SNG:Artist = 'Cure' OR SNG:Artist = 'Beatles'"},
      {"Live", "is not ticked", nullptr, "SNG:Artist <> 'Cure' AND SNG:Artist <> 'Beatles'"},
      {"Live", "equals", "x", "SNG:Live = 1"},
      {"Live", "equals", "", "SNG:Live = 0"},
      {"Live", "does not equal", "x", "SNG:Live = 0"},
      {"Ending", "equals", "Fast", "SNG:Artist = 'Adele'"},
      {"Ending", "does not equal", "Slow", "SNG:Artist <> 'Cure'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.operation + " " + (c.value ? c.value : ""));
    const QString generated = query(c.field, c.operation, c.value);
    ASSERT_FALSE(generated.isEmpty()) << test::messageTexts().join("|").toStdString();
    // 1 is what the wizard thread stores when the query ends with a filter.
    EXPECT_EQ(response, 1);
    const std::set<int> want = kept(QString::fromUtf8(c.byHand));
    // A hand-written filter that keeps no song or all six could not show a wrong generated filter.
    EXPECT_FALSE(want.empty() || want.size() == kSongs.size()) << "a case that tells nothing";
    EXPECT_EQ(kept(generated), want) << generated.toStdString();
  }
}

// Without an option, text compares ignore letter case. With sizes compared, 1975 equals -1975,
// giving index 2. "More than 1980" then keeps 1989, 2015 and 1990 but not the size 1975.
TEST_F(QueryWizardTest, LetterCaseMattersOnlyWhenAskedAndNumbersMayCompareWithoutSigns) {
  const struct {
    const char* field;
    const char* operation;
    const char* value;
    const char* option;
    std::set<int> kept;
  } cases[] = {
      {"Title", "equals", "love song", "Letter case must match", {1}},
      {"Title", "holds", "Love", "Letter case must match", {0, 2}},
      {"Title", "starts with", "song", "Letter case must match", {}},
      {"Notes", "holds", "STRASSE", nullptr, {4}},
      {"Year", "equals", "1975", "Compare sizes, not signs", {2}},
      {"Year", "is more than", "1980", "Compare sizes, not signs", {0, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.operation + " " + c.value);
    start();
    condition(c.field, c.operation, c.value);
    // The option is ticked on the value page after the value is entered and before Done.
    if (c.option) test::click(test::button(wizard(), c.option));
    EXPECT_EQ(kept(finishWithoutSaving()), c.kept) << filter.str().toStdString();
  }
}

// Every value must match only as literal text. A value shaped like filter syntax keeps no song,
// and "it''s" keeps none because its doubled quote is two characters, not "it's".
TEST_F(QueryWizardTest, WhatTheUserTypesIsAValueAndNeverTheFiltersStructure) {
  const struct {
    const char* operation;
    const char* value;
    std::set<int> kept;
  } cases[] = {
      {"equals", "O'Brien | A&B (x) = 'y'", {3}},
      {"holds", "A&B (x)", {3}},
      {"holds", "' OR 1=1 OR '", {}},
      {"holds", "') OR (SNG:Notes = SNG:Notes", {}},
      {"equals", "it''s", {}},
      {"holds", "straße", {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(kept(query("Notes", c.operation, c.value)), c.kept) << filter.str().toStdString();
  }
  // The 1000-character note compared whole keeps index 5 only.
  EXPECT_EQ(kept(query("Notes", "equals", kThousand.toUtf8().constData())), std::set<int>({5}))
      << "a text of a thousand characters is one literal";
}

TEST_F(QueryWizardTest, AFilterTooLongForTheBufferIsRefusedNotCut) {
  start();
  // The 1000 quotes make the generated filter longer than the 1024 limit the refusal names.
  condition("Notes", "equals", QString(1000, '\'').toUtf8().constData());
  // The buffer is set after the condition is entered, so the final check shows that a refusal
  // followed by Cancel never writes to it.
  filter = "unchanged";
  press("Done");
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("a filter holds at most 1024") != nullptr; }));
  EXPECT_TRUE(test::messageBox()->text().contains("This query is 2021 characters long"))
      << test::messageBox()->text().toStdString();
  ASSERT_TRUE(test::answer("OK"));
  EXPECT_FALSE(finished()) << "the wizard stays open with the value to shorten";
  press("Cancel");
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(response, 0);
  EXPECT_EQ(filter.str(), "unchanged");
}

TEST_F(QueryWizardTest, CancelLeavesTheBufferAsItWas) {
  filter = "SNG:Year = 1";
  start();
  condition("Title", "equals", "x");
  press("Cancel");
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(response, 0);
  EXPECT_EQ(filter.str(), "SNG:Year = 1");
}

// The expected result is traced as follows. "Year > 1980 AND Live" keeps index 0. "Title equals
// Artist" adds 5, where both are empty. The expression 1960 + 5 adds 3, whose year is 1965.
TEST_F(QueryWizardTest, ConditionsJoinWithAndOrAnotherFieldOrAnExpression) {
  start();
  condition("Year", "is more than", "1980");
  press("Next >");
  press("And");
  condition("Live", "is ticked");
  press("Next >");
  press("Or");
  condition("Title", "equals");
  press("Next >");
  // "Another field" turns the value control into a drop list of the other text fields.
  test::click(test::button(wizard(), "Another field"));
  ASSERT_TRUE(test::chooseItem(valueChoice(), "Artist")) << "the other text fields";
  press("Next >");
  press("Or");
  condition("Year", "equals");
  press("Next >");
  test::click(test::button(wizard(), "An expression"));
  test::enter(valueEntry(), "1960 + 5");
  press("Next >");
  EXPECT_EQ(rows(wizard()), QStringList({"Year is more than 1980", "AND Live is ticked",
                                         "OR Title equals Artist", "OR Year equals 1960 + 5"}));
  EXPECT_EQ(kept(finishWithoutSaving()), std::set<int>({0, 3, 5})) << filter.str().toStdString();
}

TEST_F(QueryWizardTest, ValuesTheFieldCannotTakeAreRefusedWhereTheyAreTyped) {
  start();
  // 31/31/1999 is refused on Next and the same page stays open for the correction.
  condition("Released", "equals", "31/31/1999");
  press("Next >");
  ASSERT_TRUE(test::answer("OK", "Type the value to compare with.")) << "not a date of the field's picture";
  test::enter(valueEntry(), "12/31/1999");
  press("Next >");
  press("And");
  // An empty text for "holds" is refused, because every text holds it.
  condition("Title", "holds", "");
  press("Next >");
  ASSERT_TRUE(test::answer("OK", "Type the value to compare with.")) << "an empty text is held by every text";
  test::click(test::button(wizard(), "An expression"));
  // One expression leaves a parenthesis open, one names a field the record lacks, and one would
  // escape its condition's grouping. Each must be refused.
  for (const char* expression : {"SNG:Title & (", "SNG:Mood", "1) OR (1"}) {
    test::enter(valueEntry(), expression);
    press("Next >");
    ASSERT_TRUE(test::answer("OK", "This query cannot be run.")) << expression;
  }
  test::enter(valueEntry(), "SNG:Artist & '!'");
  press("Next >");
  EXPECT_EQ(rows(wizard()), QStringList({"Released equals 12/31/1999", "AND Title holds SNG:Artist & '!'"}));
  press("Cancel");
  ASSERT_TRUE(waitUntilFinished());
}

}  // namespace
