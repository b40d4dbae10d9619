#include "exchange/export_run.h"

#include <QVariant>
#include <unordered_map>

#include "exchange/csv_line.h"
#include "exchange/csv_writer.h"
#include "storage/file_scope.h"
#include "storage/process.h"
#include "storage/records.h"

namespace {

// The names of the songs' categories, each looked up once.
class CategoryNames {
 public:
  QString of(qint64 id) {
    if (id == 0) return QString();
    const auto known = names_.find(id);
    if (known != names_.end()) return known->second;
    CAT.CategoryID = id;
    const QString name = Categories.get(Categories.KeyCategoryID) ? CAT.Category.str() : QString();
    names_.emplace(id, name);
    return name;
  }

 private:
  std::unordered_map<qint64, QString> names_;
};

// An export field as the run writes it: where its value is read from, looked up once for the run
// rather than by name on every line.
struct Column {
  const files::Field* value = nullptr;  // null for the category's name
  QString picture;
  bool releaseDate = false;  // a date picture on MUS:ReleaseDate, which may hold a year alone
};

std::vector<Column> columnsOf(const std::vector<ExchangeField>& fields) {
  std::vector<Column> columns;
  for (const ExchangeField& field : fields)
    columns.push_back({.value = field.name == "CAT:Category" ? nullptr : &ExchangeValue(field.name),
                       .picture = field.picture,
                       .releaseDate = field.name == "MUS:ReleaseDate" && PictureType(field.picture) == 'D'});
  return columns;
}

QString lineOf(const std::vector<Column>& columns, CategoryNames& categories) {
  CsvLineBuilder line;
  for (const Column& column : columns) {
    if (!column.value)
      line.add(categories.of(MUS.CategoryID), column.picture);
    else if (column.releaseDate && MUS.ReleaseDate >= 1 && MUS.ReleaseDate <= 2999)
      // A year alone, written as the year rather than as the calendar date of that day number, so
      // that it reads back as the same value.
      line.addText(QString::number(MUS.ReleaseDate));
    else
      line.add(column.value->value(), column.picture);
  }
  return line.text();
}

}  // namespace

void RunExport(const std::vector<ExchangeField>& fields, bool header) {
  const FileScope files({&Categories, &Cantorix});
  if (!files) return;
  CsvWriter writer;
  if (!writer.create()) return;
  if (header) {
    CsvLineBuilder names;
    for (const ExchangeField& field : fields)
      names.addHeader(field.name);
    if (!writer.write(names.text())) {
      writer.close();
      return;
    }
  }
  Process process(
      {.title = "Exporting Records", .caption = "Exporting", .quickScan = {&Cantorix, &Categories}});
  // The wait between slices is a timer tick of 10 ms: slices of 100 ms, as the import's, keep nine
  // tenths of the time for the work and still answer input between them.
  process.setBatch(25, 100);
  CategoryNames categories;
  const std::vector<Column> columns = columnsOf(fields);
  const qint64 songs = Cantorix.records();
  Cantorix.set(Cantorix.SongsByArtist);
  process.run({.read = [&] { return process.readNext(Cantorix); },
               .handle =
                   [&] {
                     // Giving up on a line that cannot be written ends the export as finished.
                     return writer.write(lineOf(columns, categories)) ? Process::Step::Next
                                                                      : Process::Step::Finish;
                   },
               .progress = {.total = songs}});
  writer.close();
}
