// The songs browse searched through the query wizard on the million-song catalogue, measured in its
// real windows: from choosing a saved query in the wizard's list to the browse showing its first
// page under the query, for a "Contains" on the title that one song in about 10,000 meets, and for
// one that no song meets (the browse reads the whole file once to find that out); and a page down
// under the first.
//
//   cmake --build build --target kvx98_query_bench && build/kvx98_query_bench
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "bench/must.h"
#include "bench/song_catalogue.h"
#include "bench/window_driving.h"
#include "platform/expr/expression.h"
#include "platform/files/view.h"
#include "platform/querywizard/query_store.h"
#include "platform/runtime/threads.h"
#include "shell/shell.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/query_wizard.h"
#include "storage/records.h"

namespace {

struct SavedSearch {
  const char* description;
  const char* value;  // what the title contains
};
const SavedSearch kSearches[] = {
    {"Titles holding 'night heart d'", "night heart d"},
    {"Titles holding 'zzzqqq'", "zzzqqq"},
};

QWidget* browseWindow = nullptr;
QTableView* list = nullptr;

// The two queries in the store, saved once.
void saveSearches() {
  TCQW::QueryStore store;
  if (!store.isOpen()) std::exit(2);
  std::vector<TCQW::SavedQueryEntry> saved;
  bench::must(store.list(kSongsQuerySet, &saved), "store.list");
  for (const SavedSearch& s : kSearches) {
    if (std::any_of(saved.begin(), saved.end(),
                    [&](const auto& e) { return e.description == s.description; }))
      continue;
    TCQW::SavedQuery q;
    q.description = s.description;
    q.query.conditions.push_back(
        {.field = "MUS:Title", .fieldDescription = "Title", .operation = TCQW::kContains, .value = s.value});
    bench::must(store.save(kSongsQuerySet, &q, QString()), "store.save");
  }
}

// How many songs the filter keeps, counted through a view of the whole file.
qint64 songsKept(const QString& filter) {
  expr::Bindings names;
  names.bind(MUS);
  const std::optional<expr::Expression> e = expr::parse(filter, names);
  const std::optional<expr::SqlFilter> sql =
      e->toSql([](const files::Field& f) -> std::optional<QString> { return "\"" + f.name() + "\""; });
  OpenFile(Cantorix);
  files::View all(Cantorix, Cantorix.SongsByArtist);
  all.setCondition(sql->where, sql->parameters);
  int kept = 0;
  bench::must(all.forward(
                  {files::View::Anchor::Start}, bench::kSongs, [] {}, &kept),
              "view.forward");
  CloseFile(Cantorix);
  return kept;
}

// Opens the wizard from the browse with every song shown, and highlights the saved search.
void openWizardOn(const SavedSearch& s) {
  for (QAbstractButton* b : browseWindow->findChildren<QAbstractButton*>())
    if (b->text() == "Reset Search" && b->isEnabled()) bench::press(browseWindow, "Reset Search");
  bench::press(browseWindow, "&Search");
  bench::clickRow(bench::waitForWindow("Saved Queries"), s.description);
}

void BM_SearchFirstPage(benchmark::State& state) {
  const SavedSearch& s = kSearches[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    openWizardOn(s);
    QWidget* wizard = bench::waitForWindow("Saved Queries");
    state.ResumeTiming();
    bench::press(wizard, "&Select");
  }
  state.SetLabel(QString("%1: %2 rows shown").arg(s.value).arg(list->model()->rowCount()).toStdString());
}
BENCHMARK(BM_SearchFirstPage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchPageDown(benchmark::State& state) {
  openWizardOn(kSearches[0]);
  bench::press(bench::waitForWindow("Saved Queries"), "&Select");
  list->setFocus();
  for (auto _ : state) {
    QTest::keyClick(list, Qt::Key_PageDown);
    bench::idle();
  }
}
BENCHMARK(BM_SearchPageDown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::startWindows(argc, argv);
  HandQueryWizardItsTexts();
  saveSearches();
  for (const SavedSearch& s : kSearches) {
    const QString filter =
        QString("INSTRING('%1', UPPER(MUS:Title), 1, 1) > 0").arg(QString(s.value).toUpper());
    const qint64 kept = songsKept(filter);
    std::printf("\"%s\": %lld songs of %d%s\n", s.value, kept, bench::kSongs,
                kept ? qPrintable(QString(", one in %1").arg(bench::kSongs / kept)) : "");
  }

  rt::start(BrowseSongs);
  browseWindow = bench::waitForWindow("Songs - ");
  list = browseWindow->findChild<QTableView*>();
  // By artist, whichever tab an earlier run left saved.
  browseWindow->findChild<QTabWidget*>()->setCurrentIndex(0);
  bench::idle();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  browseWindow->close();
  bench::idle();
  return 0;
}
