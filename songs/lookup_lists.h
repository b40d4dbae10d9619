// The names a form offers in its media and category boxes: every media format and every category
// (name and number), each sorted by name, read afresh whenever the form asks.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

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
