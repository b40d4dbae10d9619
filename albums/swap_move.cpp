#include "albums/swap_move.h"

#include <QString>
#include <optional>
#include <vector>

#include "platform/files/field.h"
#include "platform/runtime/message.h"
#include "storage/messages.h"

namespace {

// One member of a run: where it is and the number it had when the move began.
struct Member {
  files::Position pos = 0;
  qint64 track = 0;
};

// A run of `key` and the writes of one move or renumbering, streamed so that they become durable
// together; an error message first makes durable what was written before it.
class RunWriter {
 public:
  RunWriter(files::File& file, const files::Key& key, const QVariant& owner, const QVariant& side)
      : file_(file), key_(key), owner_(owner), side_(side) {
    file_.sendOption("QUICKSCAN=on");
    file_.stream();
  }
  ~RunWriter() {
    (void)report(file_.flush(), "Final Put", 0);  // a failure has been shown
    file_.sendOption("QUICKSCAN=off");
  }
  RunWriter(const RunWriter&) = delete;
  RunWriter& operator=(const RunWriter&) = delete;

  files::Field& trackField() const { return *key_.components()[2]; }

  // The run's members in track order, or nothing after a read error (reported).
  std::optional<std::vector<Member>> members() {
    setRun(0);
    file_.setFrom(key_);
    std::vector<Member> out;
    files::Status s;
    while ((s = file_.next())) {
      if (!inRun()) return out;
      out.push_back({file_.position(), trackField().value().toLongLong()});
    }
    if (s.code == files::kNoRecord) return out;
    report(s, "Test Range", 0);
    return std::nullopt;
  }

  // Rewrites the member at `pos` with the number `track`; false after a reported failure.
  bool renumber(files::Position pos, qint64 track, const char* section, const char* readSection) {
    if (files::Status s = file_.get(pos); !s) return report(s, readSection, track);
    trackField().setValue(track);
    return report(file_.put(), section, track);
  }

  // Shows the swap error for a failed step; true when `s` is no failure.
  bool report(const files::Status& s, const char* section, qint64 track) {
    if (s) return true;
    showError(ErrorText(s), section, track);
    return false;
  }

  void showError(const QString& error, const char* section, qint64 track) {
    const files::Status flushed = file_.flush();  // what was written stays, whatever the answer
    ShowSwapError(file_, key_, {owner_, side_, track}, error, section);
    if (!flushed)
      rt::message("Record swap error: \n" + ErrorText(flushed) + "\n", "Error!", rt::Icon::Exclamation);
    file_.stream();
  }

 private:
  void setRun(qint64 track) {
    const auto& comps = key_.components();
    comps[0]->setValue(owner_);
    comps[1]->setValue(side_);
    comps[2]->setValue(track);
  }
  bool inRun() const {
    const auto& comps = key_.components();
    return comps[0]->value() == owner_ && comps[1]->value() == side_;
  }

  files::File& file_;
  const files::Key& key_;
  QVariant owner_, side_;
};

bool backwards(SwapKind kind) {
  return kind == SwapKind::UpOne || kind == SwapKind::ToTop || kind == SwapKind::AfterInsert;
}

}  // namespace

void SwapMove(files::File& file, const files::Key& key, SwapKind kind, qint64 floor) {
  const auto& comps = key.components();
  const files::Position moving = file.position();
  const QVariant owner = comps[0]->value(), side = comps[1]->value();
  const qint64 t0 = comps[2]->value().toLongLong();
  if (kind != SwapKind::AfterInsert && floor != kNoFloor) floor = 0;

  RunWriter run(file, key, owner, side);
  const std::optional<std::vector<Member>> all = run.members();
  if (!all) return;
  // The members the move passes, nearest first.
  std::vector<Member> passed;
  if (backwards(kind)) {
    for (auto it = all->rbegin(); it != all->rend(); ++it)
      if (it->track < t0 || (it->track == t0 && it->pos < moving)) passed.push_back(*it);
  } else {
    for (const Member& m : *all)
      if (m.track > t0 || (m.track == t0 && m.pos > moving)) passed.push_back(m);
  }
  // Nothing to move past: an end of the run, or a neighbour the move may not renumber.
  if (passed.empty() || (backwards(kind) && passed.front().track <= floor)) return;

  const qint64 spare = all->back().track + 1;
  if (spare > run.trackField().maximum()) {
    run.showError(QString("The run has no spare number above %1.").arg(all->back().track), "Put Swap Out",
                  t0);
    return;
  }
  if (!run.renumber(moving, spare, "Put Swap Out", "Get Orig")) return;

  qint64 vacant = t0, last = t0;
  for (const Member& m : passed) {
    if (backwards(kind) && m.track <= floor) break;
    last = m.track;
    (void)run.renumber(m.pos, vacant, "Put Swap", "Put Swap");  // a failure has been shown; the move goes on
    vacant = m.track;
    if (kind == SwapKind::UpOne || kind == SwapKind::DownOne) break;
  }
  (void)run.renumber(moving, last, "Final Put", "Get Orig After");  // a failure has been shown
}

void RenumberRun(files::File& file, const files::Key& key, const QVariant& owner, const QVariant& side,
                 qint64 track) {
  RunWriter run(file, key, owner, side);
  const std::optional<std::vector<Member>> all = run.members();
  if (!all) return;
  qint64 next = track;
  for (const Member& m : *all) {
    if (m.track < track) continue;
    if (m.track != next) (void)run.renumber(m.pos, next, "Put Upd Seq", "Put Upd Seq");  // shown
    ++next;
  }
}

void ShowSwapError(const files::File& file, const files::Key& key, const std::vector<QVariant>& values,
                   const QString& error, const QString& section) {
  QString text = "Record swap error: \n" + error + "\n";
  text += file.label() + ", " + key.label() + "\n";
  const auto& comps = key.components();
  for (size_t i = 0; i < comps.size() && i < values.size(); ++i)
    text += "Key Field " + comps[i]->label() + " = " + values[i].toString() + "\n";
  text += "Section = " + section + "\n";
  rt::message(text, "Error!", rt::Icon::Exclamation);
}
