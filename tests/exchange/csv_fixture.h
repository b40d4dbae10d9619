// The CSV import and export as their tests drive them: a fresh data folder, songs stored beforehand,
// the windows started on threads of their own as the frame starts them, and a songs browse as the
// second window that works while they wait.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "tests/support/workspace.h"

namespace test {

class CsvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds songs, each filled by `fill` from a cleared buffer (its MUS:ID set already, from 1).
  void addSongs(int count, const std::function<void(int)>& fill);
  // Adds categories by number and name.
  void addCategories(const std::vector<std::pair<int, QString>>& categories);
  // The stored songs in MUS:ID order, each as `describe` puts the songs buffer.
  QStringList storedSongs(const std::function<QString()>& describe);
  qint64 songCount();
  // "number/name" of every category, by number.
  QStringList storedCategories();
  // "id/album/artist" of every album, by number.
  QStringList storedAlbums();

  // A songs browse on a thread of its own, waiting for the user.
  QWidget* songsBrowse();
  // Keeps the browse busy as a user would: to the end of its list and back, reading songs into the
  // shared buffers.
  static void browseAbout(QWidget* browse);

  // The import started as the frame starts it, with the file chosen in its dialog; the window
  // "Assign fields for Import..." or null when it did not show.
  QWidget* startImport(const QString& path);
  // Presses "&OK" in the import window and answers the album question; false when the question did
  // not come.
  bool finishImport(const QString& albums = "No");
  // The import of a whole file with "A&uto"; false when it did not finish.
  bool importWithAuto(const QString& path);

  // The export started as the frame starts it; its window, or null.
  QWidget* startExport();
  // Presses "&OK" in the export window, names the file in the save dialog and waits until the
  // export has finished.
  bool finishExport(const QString& path);

  Workspace ws;
};

// The window's lists: for the import the import fields (0) and the targets (1); for the export all
// fields (0) and the export fields (1).
QWidget* list(QWidget* window, int index);
// A column of every row of a list.
QStringList column(QWidget* list, int c);
// The text a window shows right of the label `prompt`, on its line; "(none)" when there is none.
QString shownBeside(QWidget* window, const QString& prompt);

}  // namespace test
