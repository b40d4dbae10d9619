/*
 * Keeps the wizard's display texts in one table keyed by number, filled on first use with the
 * pack's own wording, and reads them back in the shapes the wizard needs. TC_SETQWDISPLAYTEXT
 * writes into the same table, either a text or a number stored as its digits, so a replacement
 * made before a window reads a text is what that window shows. displayText is the single reader.
 * lines turns '|' into line breaks, buttonTexts and fontTexts read runs of consecutive numbers,
 * and showMessage builds a message box from a caption number and a text number.
 */
#include "platform/querywizard/display_texts.h"

#include <map>

#include "platform/querywizard/query_wizard.h"

namespace TCQW {
namespace {

// The pack's own wording, used until the program sets its own.
std::map<int, QString> defaultTexts() {
  // Numbers absent here read back as an empty text. Font entries pair an empty typeface with "0"
  // points, which fontTexts reads as the system's. Entry 170 holds the page a new query begins on,
  // and the builder compares it with "1".
  return {
      {1, "equals"},
      {2, "does not equal"},
      {3, "is more than"},
      {4, "is less than"},
      {5, "is at least"},
      {6, "is at most"},
      {7, "starts with"},
      {8, "holds"},
      {9, "does not start with"},
      {10, "does not hold"},
      {11, "is ticked"},
      {12, "is not ticked"},
      {31, "Query Not Loaded"},
      {32, "The saved query could not be read."},
      {33, "Query Not Valid"},
      {34, "This query cannot be run.|Correct it and try again."},
      {35, "Replace Query"},
      {36, "Replace the saved query with this one?"},
      {37, "Query Out of Date"},
      {38, "Fields this query tests are no longer offered.|Correct the conditions that test them."},
      {39, "Query Locked"},
      {40, "This entry cannot be changed."},
      {41, "Keep Query"},
      {42, "Keep this query for later?"},
      {71, ""},
      {72, "0"},
      {73, ""},
      {74, "0"},
      {75, ""},
      {76, "0"},
      {77, ""},
      {78, "0"},
      {79, ""},
      {80, "0"},
      {100, ""},
      {101, "Add a condition that must hold as well"},
      {102, "Add a condition with AND"},
      {103, "And"},
      {104, "Back to the page before"},
      {105, "Page before"},
      {106, "< Back"},
      {107, "Leave the wizard, keeping nothing"},
      {108, "Leave"},
      {109, "Cancel"},
      {110, "Change the condition chosen"},
      {111, "Change condition"},
      {112, "Change"},
      {113, "Remove the condition chosen"},
      {114, "Remove condition"},
      {115, "Remove"},
      {116, "Run the query now"},
      {117, "Run"},
      {118, "Done"},
      {119, "Write the query yourself"},
      {120, "Write query"},
      {121, "Write"},
      {122, "On to the page after"},
      {123, "Page after"},
      {124, "Next >"},
      {125, "Add a condition that may hold instead"},
      {126, "Add a condition with OR"},
      {127, "Or"},
      {151, "A value"},
      {152, "An expression"},
      {153, "Another field"},
      {154, "The Query"},
      {155, "Press And or Or to add a condition."},
      {156, "Press Change or Remove to alter one."},
      {157, "Type the value to compare with."},
      {158, "Choose a Field"},
      {159, "Fields"},
      {160, "Written Query"},
      {161, "Compare sizes, not signs"},
      {162, "Letter case must match"},
      {163, "(unsaved query)"},
      {164, "Choose a Test"},
      {165, "Tests"},
      {166, "Choose the field to test."},
      {167, "Compare With"},
      {168, "Choose how to test the field."},
      {169, "The Value"},
      {170, "2"},
      {171, "Query"},
      {200, ""},
      {201, "Description"},
      {202, "Queries"},
      {203, "Change the query chosen"},
      {204, "Change query"},
      {205, "Change"},
      {206, "Leave without a query"},
      {207, "Leave"},
      {208, "Close"},
      {209, "Remove the query chosen"},
      {210, "Remove query"},
      {211, "Remove"},
      {212, "Make a new query"},
      {213, "New query"},
      {214, "New"},
      {215, "Run the query chosen"},
      {216, "Run query"},
      {217, "Run"},
      {218, ""},
      {219, "0"},
      {220, "Query Out of Date"},
      {221, "Fields this query tests are no longer offered.|Change the query before running it."},
      {230, "This query will be removed."},
      {231, "Change the description, or keep it with OK."},
      {232, "Describe the new query."},
      {233, "Keeping a Changed Query"},
      {234, "Removing a Query"},
      {235, "Keeping a New Query"},
      {236, "Description:"},
      {237, "Back to the query"},
      {238, "Back"},
      {239, "Cancel"},
      {240, "Keep the query under this description"},
      {241, "Keep"},
      {242, "OK"},
      {243, ""},
      {244, "0"},
      {300, "Converting saved queries..."},
      {301, "Converting the query store..."},
      {302, "(every record)"},
      {303, "(a query just for now)"},
  };
}

// Built on the first call and shared by every later one, so replacements last for the program's
// run; a function-local static does not depend on the order in which other files' statics are
// initialised.
std::map<int, QString>& texts() {
  static std::map<int, QString> all = defaultTexts();
  return all;
}

}  // namespace

void TC_SETQWDISPLAYTEXT(int id, const QString& text) {
  // operator[] inserts the number when it is new, so a program may also set numbers the pack has
  // no wording for.
  texts()[id] = text;
}

void TC_SETQWDISPLAYTEXT(int id, int size) {
  // Stored as decimal digits, e.g. size 9 becomes "9", which fontTexts reads back with toInt.
  texts()[id] = QString::number(size);
}

QString displayText(int id) {
  // A number never set reads as an empty QString without adding an entry, as operator[] would.
  const auto it = texts().find(id);
  return it == texts().end() ? QString() : it->second;
}

QString lines(int id) {
  // '|' marks a line break in the stored texts; e.g. text 34 becomes two lines, split after
  // "run.".
  return displayText(id).replace('|', '\n');
}

ButtonTexts buttonTexts(int first) {
  // Three consecutive numbers, in the order tip, status text, caption; e.g. buttonTexts(101) reads
  // 101, 102 and 103.
  return {displayText(first), displayText(first + 1), displayText(first + 2)};
}

FontTexts fontTexts(int first) {
  // Two consecutive numbers: the typeface, trimmed, and the size; a size that is not a whole
  // number reads as 0, since toInt gives 0 on failure.
  return {displayText(first).trimmed(), displayText(first + 1).toInt()};
}

rt::Button showMessage(int caption, int text, rt::Icon icon, unsigned buttons, rt::Button defaultButton,
                       const QString& more) {
  // The extra text goes after a blank line, and unlike the main text its '|' characters are left
  // as they are.
  const QString body = more.isEmpty() ? lines(text) : lines(text) + "\n\n" + more;
  return rt::message(body, displayText(caption), icon, buttons, defaultButton);
}

}  // namespace TCQW
