// The tip window the tip of the day and the tips' editing form share: the bulb, the tip's text, the
// start-up check box and the buttons. The tip of the day steps with "&Back" and "&Next"; the form
// edits the text instead and completes with "&Ok".
#pragma once

#include <memory>

#include "platform/runtime/window.h"

namespace tips {

enum Control { kBulb = 1, kText, kShowAtStart, kBack, kNext, kClose, kOk };

inline constexpr const char* kProcedure = "UpdateKVXTips";

rt::WindowDecl windowDecl();
// The controls; `editing` makes the text editable, shows "&Ok" and hides "&Back" and "&Next".
void declare(rt::Window& w, bool editing);
// "Cl&ose" keeps the start-up choice for the next run.
void keepShowTips(rt::Window& w);

}  // namespace tips
