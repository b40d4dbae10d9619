#include "printing/report_records.h"

namespace {

// Records read in one statement: enough to keep the engine's work per record small, few enough that a
// page read ahead is never far behind the file.
constexpr int kPage = 64;

}  // namespace

ReportRecords::ReportRecords(files::File& file, const files::Key& key, std::vector<QVariant> range)
    : file_(file), view_(file, key) {
  view_.setRange(std::move(range));
}

void ReportRecords::setFilter(const expr::Expression& filter, std::function<void()> relate) {
  const files::Record& own = file_.record();
  const std::optional<expr::SqlFilter> sql =
      filter.toSql([&own](const files::Field& f) -> std::optional<QString> {
        if (f.owner() != &own) return std::nullopt;
        return "\"" + f.name() + "\"";
      });
  if (sql) {
    view_.setCondition(sql->where, sql->parameters);
    return;
  }
  view_.setTest([&filter, relate = std::move(relate)] {
    if (relate) relate();
    return filter.isTrue();
  });
}

files::Status ReportRecords::readPage() {
  int read = 0;
  const files::Status s = view_.forward(
      from_, kPage, [this] { ahead_.push_back(file_.record().snapshot()); }, &read);
  if (!s) return s;
  // The buffer holds the last record the view looked at: the next page begins after it.
  from_ = view_.anchorOfBuffer(files::View::Anchor::After);
  lastPage_ = read < kPage;
  return s;
}

files::Status ReportRecords::next() {
  if (ahead_.empty() && !lastPage_)
    if (const files::Status s = readPage(); !s) return s;
  if (ahead_.empty()) return files::Status::error(files::kNoRecord);
  file_.record().restore(ahead_.front());
  ahead_.pop_front();
  return files::Status::success();
}
