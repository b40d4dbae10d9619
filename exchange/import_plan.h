// What the import window settles and the import follows: the file's fields (import fields) with
// the picture each one's text is converted with, the song field (target) each fills, and whether
// the file's first line is a header to skip.
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

struct ImportField {
  QString name;     // "Field_1", "Field_2", ...
  QString picture;  // "@S1000" for text, "@N30.9" for numbers, or any picture that converts
  QString value;    // its text in the line the window shows
};

struct ImportPlan {
  std::vector<ImportField> fields;
  // For each target (the first kImportTargets of ExchangeFields()), the import field it takes, by
  // index; -1 when it takes none.
  std::vector<int> assigned;
  bool stripHeader = false;

  bool anyAssigned() const {
    return std::any_of(assigned.begin(), assigned.end(), [](int field) { return field >= 0; });
  }
};
