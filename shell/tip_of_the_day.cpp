// TipOfTheDay: one tip of the tips file at a time, stepping round it with "&Back" and "&Next"; the
// tip shown when the window is closed with "Cl&ose" is where the next showing goes on from. In the
// maintenance mode it opens the tip of the day in the tips' editing form instead.
#include "platform/runtime/window.h"
#include "shell/shell.h"
#include "shell/tip_window.h"
#include "storage/file_scope.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "storage/window_layout.h"

namespace {

// The first tip numbered `from` or more (forward), or the last numbered `from` or less; false when
// there is none.
bool readTip(qint64 from, bool forward) {
  TIP.clear();
  TIP.ID = from;
  KVXTips.setFrom(KVXTips.KeyID);
  return bool(forward ? KVXTips.next() : KVXTips.previous());
}

// The highest tip number: where stepping wraps round. (Counting the tips instead would leave the
// tips above the count unreachable once a tip in the middle has been deleted.)
qint64 highestNumber() {
  KVXTips.set(KVXTips.KeyID);
  return KVXTips.previous() ? TIP.ID.get() : 0;
}

bool step(bool forward) {
  const qint64 shown = TIP.ID.get(), highest = highestNumber();
  if (forward) return readTip(shown < highest ? shown + 1 : 1, true);
  return readTip(shown > 1 ? shown - 1 : highest, false) || readTip(highest, false);
}

}  // namespace

void TipOfTheDay() {
  const FileScope files({&KVXTips});
  if (!files) return;
  const qint64 last = ReadSettingNumber("Settings", "Tip", "1");
  if (!readTip(last < highestNumber() ? last + 1 : 1, true)) return;  // no tips: nothing to show
  if (Pref::DbgMode != 0) {
    GlobalRequest = ChangeRecord;
    UpdateKVXTips();
    return;
  }
  rt::Window w(tips::windowDecl());
  tips::declare(w, false);
  w.open();
  RestoreWindowPosition(w, tips::kProcedure);
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (e.kind != rt::EventKind::Accepted) continue;
    if (e.control == tips::kBack || e.control == tips::kNext) {
      if (step(e.control == tips::kNext)) w.display();
    } else if (e.control == tips::kClose) {
      tips::keepShowTips(w);
      WriteSetting("Settings", "Tip", QString::number(TIP.ID.get()));
      break;
    }
  }
  SaveWindowPosition(w, tips::kProcedure);
  w.close();
}
