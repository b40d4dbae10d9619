/*
 * Asks for a description when adding, changing or deleting. The dialog runs its own event loop
 * until OK, Return, Enter, Cancel or closing. The entry is bound to a fixed-width string, and the
 * caller's text is replaced only when the user confirms a non-blank entry, or confirms at all when
 * deleting.
 */
#include "platform/querywizard/description_dialog.h"

#include "platform/files/field.h"
#include "platform/querywizard/display_texts.h"
#include "platform/querywizard/window_texts.h"
#include "platform/runtime/window.h"

namespace TCQW {
namespace {

enum Control { kHint = 1, kPrompt, kEntry, kOk, kCancel };

int titleOf(DescriptionPurpose purpose) {
  switch (purpose) {
    case DescriptionPurpose::Adding:
      return text::kAddingTitle;
    case DescriptionPurpose::Changing:
      return text::kChangingTitle;
    case DescriptionPurpose::Deleting:
      return text::kDeletingTitle;
  }
  // Fallback for a value outside the enum.
  return text::kAddingTitle;
}

}  // namespace

bool AskDescription(DescriptionPurpose purpose, QString* description) {
  using K = rt::ControlKind;
  const bool deleting = purpose == DescriptionPurpose::Deleting;
  files::String<80> entered;
  entered = *description;
  rt::Window w({.title = displayText(titleOf(purpose)), .size = {420, 130}, .kind = rt::WindowKind::Dialog});
  applyFont(w, text::kDescriptionFont);
  const int hint = purpose == DescriptionPurpose::Adding     ? text::kDescribeNew
                   : purpose == DescriptionPurpose::Changing ? text::kDescribeChanged
                                                             : text::kDescribeDeleted;
  w.add({.kind = K::String, .number = kHint, .text = lines(hint), .rect = {10, 8, 400, 36}});
  w.add({.kind = K::Prompt,
         .number = kPrompt,
         .text = displayText(text::kDescriptionPrompt),
         .rect = {10, 54, 120, 24}});
  w.add({.kind = K::Entry,
         .number = kEntry,
         .rect = {134, 54, 276, 24},
         .flags = deleting ? rt::kReadOnly : 0u})
      .use(entered);
  addButton(w, kOk, text::kDescriptionOk, {240, 96, 80, 26}, rt::kDefault);
  addButton(w, kCancel, text::kDescriptionCancel, {330, 96, 80, 26});
  // Return and Enter arrive as alert-key events, which confirm like OK.
  w.alert(Qt::Key_Return);
  w.alert(Qt::Key_Enter);
  w.open();
  w.control(kEntry)->setFocus();
  while (w.accept()) {
    const rt::Event& e = w.event();
    const bool ok =
        (e.kind == rt::EventKind::Accepted && e.control == kOk) || e.kind == rt::EventKind::AlertKey;
    if (e.kind == rt::EventKind::Accepted && e.control == kCancel) break;
    // Confirmation goes on only when update() succeeds; otherwise the dialog keeps waiting.
    if (!ok || !w.update()) continue;
    if (!deleting && entered.isBlank()) {
      // A blank entry is refused with the describe-new text whatever the purpose, and focus goes
      // back to the entry.
      showMessage(titleOf(purpose), text::kDescribeNew, rt::Icon::Exclamation);
      w.control(kEntry)->setFocus();
      continue;
    }
    *description = entered;
    return true;
  }
  // Cancel or closing the window returns false and leaves *description unchanged.
  return false;
}

}  // namespace TCQW
