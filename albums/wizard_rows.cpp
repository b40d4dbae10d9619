/*
 * Collects a wizard's rows by walking the instance key from its first row, then removes them by
 * position inside one transaction; both functions leave the AddWizard buffer as it stood.
 */
#include "albums/wizard_rows.h"

#include "platform/files/transaction.h"
#include "storage/records.h"

namespace {

constexpr int kWaitMs = 2000;

}  // namespace

files::Status ReadWizardRows(qint64 instance, std::vector<WizardRow>* rows) {
  const files::Record::Snapshot kept = AW.snapshot();
  AW.clear();
  AW.Instance = instance;
  AddWizard.setFrom(AddWizard.KeyInstance);
  files::Status s;
  // The walk stops at the first row of another wizard or at the first failed read.
  while ((s = AddWizard.next()) && AW.Instance == instance)
    rows->push_back({AddWizard.position(), AW.Track.get(), AW.Artist.str(), AW.Title.str(), AW.Time.get()});
  AW.restore(kept);
  // Running off the end of the file counts as success.
  return s || s.code == files::kNoRecord ? files::Status::success() : s;
}

files::Status DiscardWizardRows(qint64 instance) {
  std::vector<WizardRow> rows;
  if (files::Status s = ReadWizardRows(instance, &rows); !s) return s;
  if (files::Status s = files::beginTransaction(kWaitMs, {&AddWizard}); !s) return s;
  const files::Record::Snapshot kept = AW.snapshot();
  files::Status s;
  for (const WizardRow& row : rows) {
    s = AddWizard.get(row.pos);
    if (s) s = AddWizard.remove();
    if (!s) break;
  }
  AW.restore(kept);
  // Any failed read or removal rolls back, so either every row goes or none does.
  if (!s) {
    files::rollback();
    return s;
  }
  return files::commit();
}
