// SelectCdMatch: the pick list of the entries the CD databases hold for a disc, one line each.
#include "albums/cd_database.h"
#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/window.h"

namespace {

enum Control { kPrompt = 1, kList, kSelect, kCancel };

const char* const kFormat = "250L(2)|M~Found~@s120@";

// The list shows a page of the matches; `top` is the first match on it.
class MatchList {
 public:
  // Holds references to the list box and the matches, so both must outlive it; the format is set
  // once here.
  MatchList(rt::ListBox& list, const std::vector<CdMatch>& matches) : list_(list), matches_(matches) {
    list_.setFormat(kFormat);
  }

  // Clamps the highlight to the matches, slides top_ just far enough to keep it on the page,
  // refills the rows and moves the thumb. Example: 30 matches, page 10, top_ 0, highlight 12 gives
  // top_ 3, rows 3 to 12, row 9 selected, thumb 3 * 100 / 20 = 15.
  void show(int highlighted) {
    const int count = int(matches_.size()), page = pageSize();
    highlighted = qBound(0, highlighted, count - 1);
    if (highlighted < top_) top_ = highlighted;
    if (highlighted >= top_ + page) top_ = highlighted - page + 1;
    // Keeps the last page full; with no more matches than a page, top_ stays 0.
    top_ = qBound(0, top_, qMax(0, count - page));
    std::vector<QStringList> rows;
    for (int i = top_; i < qMin(count, top_ + page); ++i)
      rows.push_back({matches_[i].pickText()});
    list_.setRows(std::move(rows));
    list_.select(highlighted - top_);
    list_.setThumb(count > page ? top_ * 100 / (count - page) : 0);
  }

  // The match highlighted; -1 when none is.
  int highlighted() const { return list_.selected() < 0 ? -1 : top_ + list_.selected(); }

  // Moves as the list asks (a row, a page, an end, the thumb); false for other events.
  bool scroll(const rt::Event& e) {
    using K = rt::EventKind;
    // With nothing highlighted, moves count from the first match.
    const int now = qMax(0, highlighted()), page = pageSize(), last = int(matches_.size()) - 1;
    switch (e.kind) {
      case K::ScrollUp:
        show(now - 1);
        return true;
      case K::ScrollDown:
        show(now + 1);
        return true;
      case K::PageUp:
        show(now - page);
        return true;
      case K::PageDown:
        show(now + page);
        return true;
      case K::ScrollTop:
        show(0);
        return true;
      case K::ScrollBottom:
        show(last);
        return true;
      case K::ScrollDrag:
        // e.key is the thumb's percentage: with 21 matches, 50 maps to match 50 * 20 / 100 = 10.
        show(e.key * last / 100);
        return true;
      default:
        return false;
    }
  }

 private:
  // At least one row, so a page move always moves.
  int pageSize() const { return qMax(1, list_.visibleRows()); }

  rt::ListBox& list_;
  const std::vector<CdMatch>& matches_;
  int top_ = 0;
};

}  // namespace

std::optional<size_t> SelectCdMatch(const std::vector<CdMatch>& matches) {
  using K = rt::ControlKind;
  rt::Window w({.title = "Select CD Information",
                .size = {540, 300},
                .kind = rt::WindowKind::Dialog,
                .resizable = false});
  w.add({.kind = K::Prompt,
         .number = kPrompt,
         .text = "Several entries match this disc. Choose the one to fill the album with:",
         .rect = {10, 10, 520, 20}});
  w.add({.kind = K::List, .number = kList, .rect = {10, 36, 520, 212}});
  w.add({.kind = K::Button,
         .number = kSelect,
         .text = "&Select",
         .rect = {354, 262, 84, 28},
         .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {446, 262, 84, 28}});
  // Escape arrives as an AlertKey event and closes the dialog with nothing chosen.
  w.alert(Qt::Key_Escape);
  w.open();
  MatchList list(*w.control(kList)->list(), matches);
  list.show(0);
  std::optional<size_t> chosen;
  while (w.accept()) {
    const rt::Event& e = w.event();
    using E = rt::EventKind;
    // Scroll events on the list are used up here; every other event goes on to the pick and cancel
    // checks.
    if (e.control == kList && list.scroll(e)) continue;
    const bool pick = (e.kind == E::Accepted && e.control == kSelect) ||
                      (e.kind == E::AlertKey && e.control == kList && e.key == rt::kMouseLeft2);
    // A pick with no match highlighted does nothing and the dialog stays open.
    if (pick && list.highlighted() >= 0) {
      chosen = size_t(list.highlighted());
      w.post(E::CloseWindow);
    } else if ((e.kind == E::Accepted && e.control == kCancel) ||
               (e.kind == E::AlertKey && e.key == Qt::Key_Escape)) {
      w.post(E::CloseWindow);
    }
  }
  w.close();
  // nullopt after Cancel, Escape or any close without a pick; otherwise the index into matches.
  return chosen;
}
