// The texts the wizard shows, by number (internal to the pack). The pack has a wording of its own for
// every number; TC_SETQWDISPLAYTEXT replaces it. Buttons take three numbers in a row: the tip, the
// status-bar text and the caption. Fonts take two: the typeface, then its size in points.
#pragma once

#include <QString>

#include "platform/querywizard/query_wizard.h"
#include "platform/runtime/message.h"

namespace TCQW {

namespace text {
enum : int {
  // 1 to 12: the operations' names (operation.h)
  kErrorLoadingCaption = 31,
  kErrorLoading = 32,
  kInvalidCaption = 33,
  kInvalid = 34,
  kOverwriteCaption = 35,
  kOverwrite = 36,
  kOutdatedCaption = 37,
  kOutdated = 38,
  kRestrictedCaption = 39,
  kRestricted = 40,
  kSaveCaption = 41,
  kSave = 42,
  // fonts
  kWizardFont = 71,
  kListsFont = 73,
  kButtonsFont = 75,
  kHintsFont = 77,
  kHeadingFont = 79,
  // the wizard's buttons
  kAndButton = 101,
  kBackButton = 104,
  kCancelButton = 107,
  kChangeButton = 110,
  kDeleteButton = 113,
  kFinishButton = 116,
  kManualButton = 119,
  kNextButton = 122,
  kOrButton = 125,
  // the wizard's pages
  kConstantValue = 151,
  kExpression = 152,
  kAnotherField = 153,
  kCurrentQuery = 154,
  kAddHint = 155,
  kChangeHint = 156,
  kValueHint = 157,
  kFieldSelection = 158,
  kFieldsHeading = 159,
  kManualOverride = 160,
  kAbsoluteValues = 161,
  kCaseSensitive = 162,
  kNewQuery = 163,
  kOperationSelection = 164,
  kOperationsHeading = 165,
  kFieldHint = 166,
  kValueKindHeading = 167,
  kOperationHint = 168,
  kValueEntry = 169,
  kFirstPage = 170,  // the page a new query begins on: 1 the current query, 2 the field selection
  kWizardTitle = 171,
  // the saved-query list
  kDescriptionColumn = 201,
  kSavedQueriesTitle = 202,
  kListChange = 203,
  kListClose = 206,
  kListDelete = 209,
  kListInsert = 212,
  kListSelect = 215,
  kListFont = 218,
  kListOutdatedCaption = 220,
  kListOutdated = 221,
  // the description dialog
  kDescribeDeleted = 230,
  kDescribeChanged = 231,
  kDescribeNew = 232,
  kChangingTitle = 233,
  kDeletingTitle = 234,
  kAddingTitle = 235,
  kDescriptionPrompt = 236,
  kDescriptionCancel = 237,
  kDescriptionOk = 240,
  kDescriptionFont = 243,
  // choices
  kAllRecords = 302,
  kCustomQuery = 303,
};
}  // namespace text

// displayText(id) with its lines broken.
QString lines(int id);

struct ButtonTexts {
  QString tip, status, caption;
};
ButtonTexts buttonTexts(int first);

struct FontTexts {
  QString family;  // empty: the system's
  int points = 0;  // 0: the system's
};
FontTexts fontTexts(int first);

// A message box titled with the text `caption` showing the text `text` (and `more` below it); the
// button the user chose.
rt::Button showMessage(int caption, int text, rt::Icon icon = rt::Icon::Exclamation,
                       unsigned buttons = rt::kOk, rt::Button defaultButton = rt::Button(0),
                       const QString& more = QString());

}  // namespace TCQW
