// UpdateKVXTips: the tips' editing form of the maintenance mode, the tip window with its text
// editable. An insert numbers the new tip one above the highest; a delete asks first.
#include "platform/runtime/control.h"
#include "shell/shell.h"
#include "shell/tip_window.h"
#include "storage/form.h"
#include "storage/records.h"

void UpdateKVXTips() {
  Form form(KVXTips, tips::kProcedure, {&KVXTips});
  if (!form) return;
  if (form.isDelete()) return form.erase();
  if (form.isInsert() && !form.number()) return;
  form.remember();
  rt::Window& w = form.window(tips::windowDecl());
  tips::declare(w, true);
  form.setDittoFields({&TIP.Tip});
  form.show();
  w.control(tips::kText)->setFocus();
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (form.handle(e)) continue;
    if (e.kind != rt::EventKind::Accepted) continue;
    if (e.control == tips::kClose) {
      tips::keepShowTips(w);
      break;
    }
    if (e.control == tips::kOk && w.update() && form.complete(tips::kText) != Form::Outcome::Stay) break;
  }
}
