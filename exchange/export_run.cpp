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

// A release date from 1 to 2999 is a year alone, written as the year rather than as the calendar
// date of that day number, so that it reads back as the same value.
bool isYearOnly(const ExchangeField& field) {
  return field.name == "MUS:ReleaseDate" && PictureType(field.picture) == 'D' && MUS.ReleaseDate >= 1 &&
         MUS.ReleaseDate <= 2999;
}

QString lineOf(const std::vector<ExchangeField>& fields, CategoryNames& categories) {
  CsvLineBuilder line;
  for (const ExchangeField& field : fields) {
    if (field.name == "CAT:Category")
      line.add(categories.of(MUS.CategoryID), field.picture);
    else if (isYearOnly(field))
      line.addText(QString::number(MUS.ReleaseDate));
    else
      line.add(ExchangeValue(field.name).value(), field.picture);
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
  // The wait between slices is a timer tick of 10 ms: slices of 50 ms keep most of the time for the
  // work and still answer input between them.
  process.setBatch(25, 50);
  CategoryNames categories;
  const qint64 songs = Cantorix.records();
  Cantorix.set(Cantorix.SongsByArtist);
  process.run({.read = [&] { return process.readNext(Cantorix); },
               .handle =
                   [&] {
                     // Giving up on a line that cannot be written ends the export as finished.
                     return writer.write(lineOf(fields, categories)) ? Process::Step::Next
                                                                     : Process::Step::Finish;
                   },
               .progress = {.total = songs}});
  writer.close();
}
