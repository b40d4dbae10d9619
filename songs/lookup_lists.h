// The names a form offers in its media and category boxes: every media format and every category
// (name and number), each sorted by name, read afresh whenever the form asks; and what the song
// forms' boxes accept.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/status.h"

namespace files {
class Field;
}
namespace rt {
class Control;
}

struct LookupLists {
  QStringList media;
  std::vector<std::pair<QString, qint64>> categories;

  // Reads both files to their ends; false (after message 35) when one cannot be read. The media
  // and category buffers keep the records they held.
  bool fill();
  QStringList categoryNames() const;
  // The number of the category of that name, compared without regard to letter case.
  std::optional<qint64> categoryNamed(const QString& name) const;
  QString nameOf(qint64 id) const;
  // The media name as the list spells it, for a name in any letter case.
  std::optional<QString> mediaNamed(const QString& name) const;
};

// Adds a category of that name, numbered one above the highest (1 for the first), and gives its
// number. The Categories buffer holds the new category afterwards.
files::Status AddCategory(const QString& name, qint64* id);

// The category box of a song form accepted (its variable the name shown): a blank name is no
// category, a known name gives `categoryId` its number, and a name not known yet is added as a new
// category after asking. False when the cursor stays in the box.
bool AcceptCategory(rt::Control& box, LookupLists& lists, files::Field& categoryId);

// The media box of a song form accepted: the name shown must be a record of `Media`; otherwise
// message 11 and the cursor stays in the box.
bool AcceptMedia(rt::Control& box);
