// Filling a data file before a test opens its windows: one record for each row, all in one
// transaction.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/file.h"
#include "platform/files/transaction.h"

namespace test {

// Opens the closed `file`, adds a record for each row (`fill(number, row)` fills the cleared buffer,
// numbering the rows from 1) and closes it again.
template <typename Row, typename Fill>
void addRecords(files::File& file, const std::vector<Row>& rows, Fill fill) {
  ASSERT_TRUE(file.open().ok());
  ASSERT_TRUE(files::beginTransaction(2000, {&file}).ok());
  int number = 0;
  for (const Row& r : rows) {
    file.record().clear();
    fill(++number, r);
    ASSERT_TRUE(file.add().ok());
  }
  ASSERT_TRUE(files::commit().ok());
  file.close();
}

}  // namespace test
