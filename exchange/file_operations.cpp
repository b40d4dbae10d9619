#include "exchange/file_operations.h"

#include "platform/runtime/message.h"
#include "storage/messages.h"

namespace {

// Refusals that mean somebody else has the file open: another declaration or window of this
// program, another program, another station.
bool inUse(const files::Status& s) {
  return s.code == files::kAccessDenied || s.code == files::kFileAlreadyOpen || s.code == files::kFileLocked;
}

void tellError(const files::File& f, const files::Status& s, const char* doing) {
  rt::message(QString("Error %1 file : %2 Error : %3").arg(doing, f.label(), ErrorText(s)), "Error",
              rt::Icon::Hand);
}

void tellRefused(const files::File& f, const files::Status& s, const char* doing) {
  if (inUse(s))
    rt::message(
        "This option requires exclusive file access.\nPlease ensure no other users are in the system.",
        "File Access Error", rt::Icon::Exclamation);
  else
    tellError(f, s, doing);
}

bool openAlone(files::File& f) {
  const files::Status s = f.open(files::Access::Exclusive);
  if (!s) tellRefused(f, s, "opening");
  return s.ok();
}

// The end of an operation that opened the file alone: how its work went told, the file counted and
// closed.
std::optional<qint64> countAndClose(files::File& f, const files::Status& work, const char* doing) {
  if (!work) tellError(f, work, doing);
  files::Status counted;
  const qint64 n = f.records(&counted);
  f.close();
  if (!counted) return std::nullopt;
  return n;
}

}  // namespace

std::optional<qint64> RebuildKeys(files::File& f) {
  const files::Status opened = f.open(files::Access::Exclusive);
  if (opened.code != files::kInvalidKey) {
    if (!opened) {
      tellRefused(f, opened, "opening");
      return std::nullopt;
    }
    return countAndClose(f, f.rebuildKeys(), "rebuilding");
  }
  // Keys too damaged for the file to open are rebuilt with the file closed, as its only user.
  if (const files::Status rebuilt = f.rebuildKeys(files::Access::Exclusive); !rebuilt) {
    tellRefused(f, rebuilt, "rebuilding");
    return std::nullopt;
  }
  if (!openAlone(f)) return std::nullopt;
  return countAndClose(f, files::Status::success(), "rebuilding");
}

std::optional<qint64> PackFile(files::File& f) {
  if (!openAlone(f)) return std::nullopt;
  return countAndClose(f, f.pack(), "packing");
}

std::optional<qint64> ReleaseFile(files::File& f) {
  // The file's first attachment in a program plays back a journal a stopped program left (the
  // engine undoes its half-made change) or removes one whose transaction was over: opening the file
  // alone does that while certainly nobody is still at work on it. Records are never held by a
  // station here, so nothing else is left to release.
  if (!openAlone(f)) return std::nullopt;
  return countAndClose(f, files::Status::success(), "releasing");
}

std::optional<qint64> CountRecords(files::File& f) {
  const files::Status s = f.open(files::Access::ReadOnly);
  // Already open in this program, for another window: counted all the same, and left open for it.
  if (!s && s.code != files::kFileAlreadyOpen) {
    tellError(f, s, "opening");
    return std::nullopt;
  }
  files::Status counted;
  const qint64 n = f.records(&counted);
  if (s) f.close();
  if (!counted) {
    tellError(f, counted, "reading");
    return std::nullopt;
  }
  return n;
}
