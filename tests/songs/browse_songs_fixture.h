// The songs browse as its tests open it: a fresh data folder with two media formats, songs added
// before the browse opens, and the browse run on a program thread of its own.
#pragma once

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QWidget>

#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace test {

struct Song {
  int id;
  const char* artist;
  const char* title;
  const char* album = "";
  const char* media = "CD";
  int category = 0;
  int chart = 0;
  int bpm = 0;
};

class BrowseSongsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsFileName = "KVXPro98.INI";
    LoadPreferences();  // the defaults: none left over from another test
    clearRecordBuffers();
    for (files::File* f : databaseFiles())
      ASSERT_TRUE(f->create().ok());
    ASSERT_TRUE(Media.open().ok());
    for (const char* m : {"CD", "LP"}) {
      MED.Media = m;
      ASSERT_TRUE(Media.add().ok());
    }
    Media.close();
  }
  void TearDown() override {
    if (window()) test::window(window()->windowTitle())->close();
    test::runUntil([] { return rt::liveThreads() == 0; });
    rt::abandonAll();
    SettingsFileName.clear();
  }
  void songs(const std::vector<Song>& list) {
    ASSERT_TRUE(Cantorix.open().ok());
    ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
    for (const Song& s : list) {
      MUS.clear();
      MUS.ID = s.id;
      MUS.Artist = s.artist;
      MUS.Title = s.title;
      MUS.Album = s.album;
      MUS.Media = s.media;
      MUS.CategoryID = s.category;
      MUS.ChartNumber = s.chart;
      MUS.BeatsPerMinute = s.bpm;
      ASSERT_TRUE(Cantorix.add().ok());
    }
    ASSERT_TRUE(files::commit().ok());
    Cantorix.close();
  }
  // Opens the browse (or another list of the songs) and waits for its window.
  QWidget* open(void (*procedure)() = BrowseSongs) {
    rt::start(procedure);
    EXPECT_TRUE(test::runUntil([this] { return window() != nullptr; }));
    test::settle();
    return window();
  }
  // Opens a second songs browse beside the first and waits until it has read its page.
  QWidget* openAnother(QWidget* first) {
    rt::start(BrowseSongs);
    QWidget* other = nullptr;
    EXPECT_TRUE(test::runUntil([&] {
      for (QWidget* w : test::windows(first->windowTitle()))
        if (w != first) other = w;
      return other != nullptr;
    }));
    test::settle();
    return other;
  }
  void closeAnother(QWidget* other) {
    other->close();
    test::settle();
  }
  QWidget* window() const {
    for (const QString& t : test::windowTitles())
      if (t.startsWith("Songs - ")) return test::window(t);
    return nullptr;
  }
  void chooseTab(const QString& caption, QWidget* browse = nullptr) {
    QTabWidget* sheet = (browse ? browse : window())->findChild<QTabWidget*>();
    for (int i = 0; i < sheet->count(); ++i)
      if (sheet->tabText(i) == caption) sheet->setCurrentIndex(i);
    test::settle();
  }
  // One column shown of every row (0: the artist).
  QStringList column(int c, QWidget* browse = nullptr) {
    QStringList out;
    for (const QStringList& row : test::listRows(browse ? browse : window()))
      out << row.value(c);
    return out;
  }

  test::Workspace ws;
};

}  // namespace test
