/*
 * Drives a tabbed sheet as a series of steps, counted from 1. show() enables only the current
 * step's tab, selects it and sets the Back, Next and Finish buttons. handle() turns Next and Back
 * presses into a move to the nearest step whose tab is not hidden, after the optional leaving
 * check.
 */
#include "storage/wizard.h"

#include "platform/runtime/control.h"

Wizard::Wizard(rt::Window& window, int sheet, std::vector<int> steps, WizardButtons buttons)
    : window_(window), sheet_(sheet), steps_(std::move(steps)), buttons_(buttons) {}

bool Wizard::isShown(int step) const {
  const rt::Control* tab = window_.control(steps_[step - 1]);
  return tab && !tab->isHidden();
}

int Wizard::neighbour(int step, int direction) const {
  // Hidden tabs are skipped, and the walk gives 0 once it passes either end. For example, from
  // step 2 of 3 with step 3 hidden, going forward gives 0.
  for (int s = step + direction; s >= 1 && s <= int(steps_.size()); s += direction)
    if (isShown(s)) return s;
  return 0;
}

int Wizard::lastStep() const {
  return neighbour(int(steps_.size()) + 1, -1);
}

void Wizard::show(int step) {
  step_ = step;
  for (size_t i = 0; i < steps_.size(); ++i)
    window_.control(steps_[i])->setEnabled(int(i) + 1 == step);
  window_.control(sheet_)->selectTab(steps_[step - 1]);
  const bool first = neighbour(step, -1) == 0, last = neighbour(step, 1) == 0;
  window_.control(buttons_.back)->setEnabled(!first);
  window_.control(buttons_.next)->setEnabled(!last);
  rt::Control* finish = window_.control(buttons_.finish);
  finish->setHidden(!last);
  finish->setDefault(last);
  window_.control(buttons_.next)->setDefault(!last);
}

bool Wizard::handle(const rt::Event& e, const Leaving& leaving) {
  if (e.kind != rt::EventKind::Accepted || (e.control != buttons_.next && e.control != buttons_.back))
    return false;
  const int to = neighbour(step_, e.control == buttons_.next ? 1 : -1);
  // A press with nowhere to go is still reported as handled, so the caller does not take it for
  // one of its own events.
  if (to == 0) return true;
  if (leaving && !leaving(step_, to)) return true;
  show(to);
  return true;
}
