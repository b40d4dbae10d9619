/*
 * Shows a message box with the requested buttons and returns the one the user pressed, holding the
 * calling thread in waitUntil rather than in a modal loop. While it is open the box sits on the
 * caller's window stack as that thread's top window. answerEveryMessage sets a process-wide switch
 * that makes waiting boxes, and every later call, return their escape button at once.
 */
#include "platform/runtime/message.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/runtime/frame.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window_stack.h"

namespace rt {
namespace {

// Read by message() and by its wait condition; written only by answerEveryMessage().
bool answerAll = false;

struct ButtonInfo {
  Button button;
  QMessageBox::StandardButton standard;
};
// This order is the order the buttons are added in, and it decides which requested button counts
// as the first one.
constexpr ButtonInfo kButtons[] = {
    {kOk, QMessageBox::Ok},         {kYes, QMessageBox::Yes},       {kNo, QMessageBox::No},
    {kRetry, QMessageBox::Retry},   {kIgnore, QMessageBox::Ignore}, {kAbort, QMessageBox::Abort},
    {kCancel, QMessageBox::Cancel},
};

// Cancel wins, then No, then the first requested button in kButtons order; for example kYes|kRetry
// gives kYes. Bits that match no button give kOk.
Button escapeOf(unsigned buttons) {
  if (buttons & kCancel) return kCancel;
  if (buttons & kNo) return kNo;
  for (const ButtonInfo& b : kButtons)
    if (buttons & b.button) return b.button;
  return kOk;
}

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Hand:
      return QMessageBox::Critical;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

Button message(const QString& text, const QString& caption, Icon icon, unsigned buttons,
               Button defaultButton) {
  // An empty set of buttons becomes a single OK.
  if (buttons == 0) buttons = kOk;
  const Button escape = escapeOf(buttons);
  if (answerAll) return escape;

  Frame* frame = Frame::instance();
  auto* box = new QMessageBox(frame ? frame->widget() : nullptr);
  box->setWindowFlag(Qt::Dialog);
  box->setWindowModality(Qt::NonModal);
  // The box must outlive the wait below, because the function reads its answer and deletes the box
  // itself.
  box->setAttribute(Qt::WA_DeleteOnClose, false);
  box->setWindowTitle(caption);
  box->setText(text);
  box->setIcon(qtIcon(icon));
  Button first = Button(0);
  for (const ButtonInfo& b : kButtons) {
    if (!(buttons & b.button)) continue;
    if (!first) first = b.button;
    QAbstractButton* qb = box->addButton(b.standard);
    // Stores the Button value on the widget so the click handler can map a pressed standard button
    // back to it.
    qb->setProperty("kvxButton", unsigned(b.button));
    if (b.button == (defaultButton ? defaultButton : first))
      box->setDefaultButton(static_cast<QPushButton*>(qb));
    if (b.button == escape) box->setEscapeButton(qb);
  }

  const int caller = rt::thread();
  Button answer = Button(0);
  // answer is a local taken by reference; this is sound because the box, and its connections with
  // it, is deleted before the function returns.
  QObject::connect(box, &QMessageBox::buttonClicked, box, [&answer, caller](QAbstractButton* b) {
    answer = Button(b->property("kvxButton").toUInt());
    wake(caller);
  });
  // Esc or the close button gives the escape button, unless a click has already set an answer.
  QObject::connect(box, &QMessageBox::rejected, box, [&answer, escape, caller] {
    if (!answer) answer = escape;
    wake(caller);
  });
  detail::pushWindow(caller, box, nullptr, [](bool) {});
  box->show();
  box->raise();
  // Also ends when answerAll is switched on; answer is then still 0 and becomes the escape button.
  waitUntil([&answer] { return answer != 0 || answerAll; });
  if (!answer) answer = escape;
  detail::removeWindow(caller, box);
  box->hide();
  delete box;
  // Only the user closes it, from inside it: the user goes on in the window that asked.
  detail::activateTop(caller);
  return answer;
}

void answerEveryMessage(bool on) {
  answerAll = on;
  if (on) wakeAll();
}

}  // namespace rt
