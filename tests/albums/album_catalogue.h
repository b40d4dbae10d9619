// A small catalogue for the album windows' tests: the default preferences, every database file
// created empty but for the categories 1 "Jazz" and 2 "Rock" and the media "CD" and "LP", no
// category current, and helpers that add albums and songs. Windows left open are closed and their threads
// ended afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "tests/support/workspace.h"

class QWidget;

struct AlbumRow {
  const char* artist;
  const char* album;
  const char* fileNumber = "";
  int category = 0;
  const char* media = "CD";
  int releaseDate = 0;
  const char* notes = "";
};

struct SongRow {
  const char* artist;
  const char* title;
  const char* album = "";
  int category = 0;
};

class AlbumCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds albums numbered from 1, and songs numbered from 1.
  static void albums(const std::vector<AlbumRow>& rows);
  static void songs(const std::vector<SongRow>& rows);
  // Column `c` of every row a window's list shows, and of the row it highlights.
  static QStringList column(QWidget* window, int c);
  static QString highlighted(QWidget* window, int c);
  // The lists of the albums on screen (titled "Albums - "), and one more of them opened by
  // `procedure` on a thread of its own, once it has read its page.
  static std::vector<QWidget*> albumLists();
  static QWidget* openAlbumList(void (*procedure)());

  test::Workspace ws;
};
