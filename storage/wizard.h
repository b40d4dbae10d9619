// The wizard machinery: a window whose sheet's tabs are steps the user walks through with "&Next"
// and "&Back", finishing on the last with "&Finish".
//
//   Wizard wizard(w, kSheet, {kStepType, kStepGeneral, kStepSongs}, {.next = kNext, .back = kBack, .finish =
//   kFinish}); wizard.start(); while (w.accept()) {
//     if (wizard.handle(w.event(), leaving)) continue;   // "&Next" and "&Back"
//     ... "&Finish", "Cancel" and the steps' own controls ...
//   }
//
// `leaving(from, to)` runs before a step is left (the steps counted from 1); false keeps the step.
// The user walks the steps only with the buttons: the tabs of the other steps are not to be picked.
// Tabs hidden meanwhile are passed over (a step that does not apply). Button rules: on the first step
// "&Back" is disabled; on the last "&Finish" is shown as the default button and "&Next" is disabled;
// on the others "&Finish" is hidden and "&Next" is the default.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/window.h"

struct WizardButtons {
  int next = 0, back = 0, finish = 0;
};

class Wizard {
 public:
  using Leaving = std::function<bool(int from, int to)>;

  Wizard(rt::Window& window, int sheet, std::vector<int> steps, WizardButtons buttons);

  // Shows the first step (after the window has opened).
  void start() { show(1); }
  // The step shown, from 1.
  int step() const { return step_; }
  bool isLast() const { return step_ == lastStep(); }
  void show(int step);
  // "&Next" and "&Back": true when the event was one of them.
  bool handle(const rt::Event& e, const Leaving& leaving = {});

 private:
  bool isShown(int step) const;
  int neighbour(int step, int direction) const;  // 0: none
  int lastStep() const;

  rt::Window& window_;
  int sheet_;
  std::vector<int> steps_;
  WizardButtons buttons_;
  int step_ = 0;
};
