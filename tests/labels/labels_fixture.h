// The catalogue of the report tests with labels and favourite fonts beside it, and the labels as
// they are stored.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "tests/printing/catalogue_fixture.h"

namespace test {

struct FontEntry {
  const char* typeface;
  int size = 10;
  int colour = 0;
  int style = 400;
};

class LabelsTest : public CatalogueTest {
 protected:
  // Favourite fonts numbered 1, 2, ... in the order given.
  void fonts(const std::vector<FontEntry>& list);
  // A label numbered `id`, made by `fill` on a cleared LAB buffer.
  void label(int id, const std::function<void()>& fill);
  // The stored label `id` read into the LAB buffer; false when there is none.
  bool readLabel(int id);
  qint64 storedLabels();

  // Runs `body` with the Labels, Fonts, Album and Cantorix files open.
  void withFiles(const std::function<void()>& body);
  // Writes an entry of section "Settings" of the program's settings file.
  void setting(const QString& entry, const QString& value);
};

}  // namespace test
