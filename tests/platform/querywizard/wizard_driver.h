// Runs the query wizard on a program thread of its own, as a window calls it, and works its pages the
// way a user does. The wizard shows the pack's own texts ("Query", "Next >", "Done", ...): these tests
// set none of their own.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include "platform/querywizard/query_wizard.h"
#include "tests/support/workspace.h"

namespace test {

// A record with a field of every kind the wizard tests: texts, a whole number, a date, a check box,
// a drop list and a long memo.
inline const char* const kTestRows =
    "Title¦0¦SNG:Title¦@s40¦40¦1¦1¦¦¦«"
    "Artist¦0¦SNG:Artist¦@s40¦40¦1¦1¦¦¦«"
    "Year¦0¦SNG:Year¦@n-6¦4¦2¦1¦¦¦«"
    "Released¦0¦SNG:Released¦@d2¦4¦2¦1¦¦¦«"
    "Live¦0¦SNG:Live¦@n3¦1¦2¦2¦¦Live¦«"
    "Ending¦0¦SNG:Ending¦@s6¦6¦1¦3¦¦Slow|Fast|Abrupt¦«"
    "Notes¦0¦SNG:Notes¦@s255¦2000¦1¦1¦¦¦«";

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts TC_QWIZARD with the queue read from `rows` for the set `set`; waits for its first window.
  void start(const QString& set = "TEST", int reportFlag = 0, int savedQueries = 0,
             const QString& rows = QString::fromUtf8(kTestRows));
  bool finished() const { return done; }
  bool waitUntilFinished();

  // The wizard's window ("Query") and the saved-query list ("Queries").
  QWidget* wizard() const;
  QWidget* savedList() const;
  // Presses the button with this caption in the wizard.
  void press(const QString& caption, QWidget* in = nullptr);
  // Highlights the row of the window's visible list that shows `text`; false when there is none.
  bool pick(QWidget* window, const QString& text);
  // The rows of the window's visible list, first column.
  QStringList rows(QWidget* window) const;
  // The entry and the drop list the value page shows.
  QLineEdit* valueEntry() const;
  QComboBox* valueChoice() const;

  // On the field page: picks the field and the operation, and on the value page enters `value` in
  // the control the field has (typed, ticked when not blank, or chosen) unless `value` is null.
  void condition(const QString& field, const QString& operation, const char* value = nullptr);
  // Finishes, answers the save question with No, and gives the filter (empty when it did not end).
  QString finishWithoutSaving();
  // One query of one condition, from a new wizard to its filter.
  QString query(const QString& field, const QString& operation, const char* value = nullptr);

  Workspace ws;
  TCQW::FieldsQueue queue;
  TCQW::FilterBuffer filter;
  int response = -1;
  bool done = true;
};

}  // namespace test
