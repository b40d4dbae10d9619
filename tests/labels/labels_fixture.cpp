/*
 * Helpers for label tests that write favourite fonts and labels through the FON and LAB record
 * buffers and read labels back. Each helper opens its file, works on the buffer and closes the
 * file again, so the helpers can be called in any order. withFiles instead keeps four files open
 * for the whole of its body.
 */
#include "tests/labels/labels_fixture.h"

#include "platform/files/transaction.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace test {

void LabelsTest::fonts(const std::vector<FontEntry>& list) {
  ASSERT_TRUE(OpenFile(Fonts));
  for (size_t i = 0; i < list.size(); ++i) {
    FON.clear();
    // Ids count from 1, so the third entry of the list is stored as font 3.
    FON.FontID = qint64(i) + 1;
    FON.TypeFace = list[i].typeface;
    FON.Size = QString::number(list[i].size);
    FON.Colour = QString::number(list[i].colour);
    FON.Style = QString::number(list[i].style);
    EXPECT_TRUE(Fonts.add().ok());
  }
  CloseFile(Fonts);
}

void LabelsTest::label(int id, const std::function<void()>& fill) {
  ASSERT_TRUE(OpenFile(Labels));
  LAB.clear();
  fill();
  // The id is set after fill runs, so fill cannot give the label another number.
  LAB.LabelID = id;
  EXPECT_TRUE(Labels.add().ok());
  CloseFile(Labels);
}

bool LabelsTest::readLabel(int id) {
  EXPECT_TRUE(OpenFile(Labels));
  LAB.LabelID = id;
  // The lookup uses the LabelID key set just above; when it succeeds, LAB holds the stored label.
  const bool found = Labels.get(Labels.KeyLabelID).ok();
  CloseFile(Labels);
  return found;
}

qint64 LabelsTest::storedLabels() {
  EXPECT_TRUE(OpenFile(Labels));
  const qint64 n = Labels.records();
  CloseFile(Labels);
  return n;
}

void LabelsTest::withFiles(const std::function<void()>& body) {
  ASSERT_TRUE(OpenFile(Labels) && OpenFile(Fonts) && OpenFile(Album) && OpenFile(Cantorix));
  body();
  for (files::File* f : std::initializer_list<files::File*>{&Cantorix, &Album, &Fonts, &Labels})
    CloseFile(*f);
}

void LabelsTest::setting(const QString& entry, const QString& value) {
  WriteSetting("Settings", entry, value);
}

}  // namespace test
