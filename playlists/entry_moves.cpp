#include "playlists/entry_moves.h"

#include <limits>
#include <optional>
#include <vector>

#include "platform/files/transaction.h"
#include "storage/messages.h"
#include "storage/records.h"

namespace {

constexpr int kMoveWaitMs = 1000;

// An entry as the change found it: where it is and the number it had.
struct Entry {
  files::Position pos = 0;
  qint64 seq = 0;
};

// One change of a playlist's numbering: its transaction, its reads and writes, and their errors.
class Renumbering {
 public:
  explicit Renumbering(qint32 playlist) : playlist_(playlist) {
    const files::Status s = files::beginTransaction(kMoveWaitMs, {&PlaylistDetails});
    open_ = s.ok();
    if (!open_)
      StandardMessage(msg::kTransactionFramingError,
                      {.file = PlaylistDetails.label(), .action = "Update", .error = s});
    PlaylistDetails.sendOption("QUICKSCAN=on");
  }
  ~Renumbering() {
    if (open_) files::rollback();
    PlaylistDetails.sendOption("QUICKSCAN=off");
  }
  Renumbering(const Renumbering&) = delete;
  Renumbering& operator=(const Renumbering&) = delete;

  explicit operator bool() const { return open_; }

  // The playlist's entries beyond number `seq` going up (towards 1) or down, nearest first.
  std::optional<std::vector<Entry>> beyond(qint64 seq, bool up) {
    PLA.clear();
    PLA.PlaylistID = playlist_;
    PLA.PlaylistSeq = up ? seq - 1 : seq + 1;
    PlaylistDetails.setFrom(PlaylistDetails.KeyPlaylistID);
    std::vector<Entry> out;
    files::Status s;
    while ((s = up ? PlaylistDetails.previous() : PlaylistDetails.next()) && PLA.PlaylistID == playlist_)
      out.push_back({PlaylistDetails.position(), PLA.PlaylistSeq.get()});
    if (s || s.code == files::kNoRecord) return out;
    fail(s, "Test Range");
    return std::nullopt;
  }

  // The playlist's highest number; nullopt after a read error.
  std::optional<qint64> highest() {
    PLA.clear();
    PLA.PlaylistID = playlist_;
    PLA.PlaylistSeq = PLA.PlaylistSeq.kMax;
    PlaylistDetails.setFrom(PlaylistDetails.KeyPlaylistID);
    const files::Status s = PlaylistDetails.previous();
    if (s && PLA.PlaylistID == playlist_) return PLA.PlaylistSeq.get();
    if (s || s.code == files::kNoRecord) return 0;
    fail(s, "Test Range");
    return std::nullopt;
  }

  // Rereads the entry at `pos` and rewrites it with the number `seq`.
  bool renumber(files::Position pos, qint64 seq, const char* readSection, const char* writeSection) {
    if (const files::Status r = PlaylistDetails.get(pos); !r) return fail(r, readSection);
    PLA.PlaylistSeq = seq;
    if (const files::Status w = PlaylistDetails.put(); !w) return fail(w, writeSection);
    return true;
  }

  void commit(const char* section) {
    open_ = false;
    if (const files::Status s = files::commit(); !s) report(s, section);  // a failed commit was rolled back
  }

 private:
  // Undoes the transaction before the message waits: other windows may write while it is up, and
  // none of their writes may become part of it.
  bool fail(const files::Status& s, const char* section) {
    files::rollback();
    open_ = false;
    report(s, section);
    return false;
  }

  void report(const files::Status& s, const char* section) {
    ShowSwapError(PlaylistDetails, PlaylistDetails.KeyPlaylistID, {playlist_, PLA.PlaylistSeq.value()},
                  ErrorText(s), section);
  }

  qint32 playlist_;
  bool open_ = false;
};

// Moves the entry at `moving`, numbered `seq`, past `passed` (nearest first): each of them takes
// the number vacated before it, the moving entry the last one vacated.
void moveAlong(Renumbering& r, files::Position moving, qint64 seq, const std::vector<Entry>& passed) {
  if (passed.empty()) {
    r.commit("Final Put");  // nothing to move past: nothing was written
    return;
  }
  const std::optional<qint64> highest = r.highest();
  if (!highest || !r.renumber(moving, *highest + 1, "Get Orig", "Put Swap Out")) return;
  qint64 vacated = seq;
  for (const Entry& e : passed) {
    if (!r.renumber(e.pos, vacated, "Test Range", "Put Swap")) return;
    vacated = e.seq;
  }
  if (r.renumber(moving, vacated, "Get Orig After", "Final Put")) r.commit("Final Put");
}

}  // namespace

void MoveEntry(SwapKind kind, qint64 floor) {
  const files::Position moving = PlaylistDetails.position();
  const qint64 seq = PLA.PlaylistSeq;
  Renumbering r(PLA.PlaylistID);
  if (!r) return;
  const bool down = kind == SwapKind::DownOne || kind == SwapKind::ToBottom;
  std::optional<std::vector<Entry>> passed = r.beyond(seq, !down);
  if (!passed) return;
  if ((kind == SwapKind::UpOne || kind == SwapKind::DownOne) && passed->size() > 1) passed->resize(1);
  if (kind == SwapKind::AfterInsert)
    std::erase_if(*passed, [floor](const Entry& e) { return e.seq <= floor; });
  moveAlong(r, moving, seq, *passed);
}

void CloseGap(qint32 playlist, qint64 seq) {
  Renumbering r(playlist);
  if (!r) return;
  const std::optional<std::vector<Entry>> following = r.beyond(seq - 1, false);
  if (!following) return;
  qint64 next = seq;
  for (const Entry& e : *following) {
    if (e.seq != next && !r.renumber(e.pos, next, "Put Upd Seq", "Put Upd Seq")) return;
    ++next;
  }
  r.commit("Put Upd Seq");
}
