// A small catalogue for the list reports, and the user's side of a report run: the questions it asks
// answered, the printed pages read back as text (the printer prints to a PDF file).
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "tests/support/workspace.h"

namespace test {

struct Song {
  const char* artist;
  const char* title;
  const char* album = "";
  const char* media = "";
  const char* fileNumber = "";
  int category = 0;
  int chart = 0;
  int bpm = 0;
  const char* userKey = "";
  int release = 0;  // a year below 3000, else a day number
  int track = 0;
  int seconds = 0;
  int albumId = 0;
  const char* mix = "";
  bool skips = false;
  bool doNotPlay = false;
  int side = 0;
  const char* note = "";  // MUS:AdditionalInformation1
};

struct AlbumEntry {
  const char* artist;
  const char* album;
  const char* media = "";
  const char* fileNumber = "";
  int category = 0;
  const char* wavFile = "";
  const char* image = "";
};

struct Entry {
  int seq;
  int song;  // MUS:ID
  const char* notes = "";
};

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Records numbered 1, 2, ... in the order given.
  void categories(const QStringList& names);
  void songs(const std::vector<Song>& list);
  void albums(const std::vector<AlbumEntry>& list);
  // Playlist `id`, with its entries.
  void playlist(int id, const QString& description, const std::vector<Entry>& entries);

  // A playlist report as its browse calls it, with playlist `id` in the PlaylistMaster buffer.
  static std::function<void()> forPlaylist(void (*report)(), int id, const QString& description);

  // Runs `procedure` on a thread of its own; finished() waits for it to end.
  void start(std::function<void()> procedure);
  bool finished();
  // The criteria window, left with "&Ok": the style ("Standard" or "Brief") and, for "Selected", the
  // text.
  void criteria(const QString& style = "Standard", const QString& include = "All",
                const QString& selection = QString());
  // The preview question answered No: the report goes to the printer.
  void print();
  // The category list: the row `name` chosen.
  void pickCategory(const QString& name);
  // The query wizard's list of saved queries: "All Records" chosen.
  void allRecords();

  // The printed file's text, one entry a page, each page's non-empty lines (ligatures as letters).
  std::vector<QStringList> printedPages() const;
  QString printedText() const;
  // The printed file's words with the pages (from 1) they are on and their boxes in points.
  struct Word {
    int page;
    QString text;
    QRectF box;
  };
  std::vector<Word> printedWords() const;
  // The colour a printed word is drawn in: the strongest ink inside its box on the rendered page.
  QColor printedColour(const Word& word) const;

  Workspace ws;
  bool done = true;
  int response = 0;
};

// Whether two colours are the same but for the rendering's smoothing.
bool sameColour(const QColor& a, const QColor& b);

// Whether `line` holds `parts` in this order.
bool holdsInOrder(const QString& line, const QStringList& parts);

}  // namespace test
