// ArtistDisplayName: an artist as people say the name, from the way the catalogue files it
// ("Beatles, The"; "Holly, Buddy with The Crickets").
#include "platform/files/text_functions.h"
#include "printing/printing.h"

namespace {

// Where the first " with ", or failing that the first " and ", stands in `text` (letter case
// aside); -1 when neither does.
qsizetype joiningWord(const QString& text) {
  const qsizetype with = text.indexOf(" with ", 0, Qt::CaseInsensitive);
  return with >= 0 ? with : text.indexOf(" and ", 0, Qt::CaseInsensitive);
}

}  // namespace

QString ArtistDisplayName(const QString& text) {
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return text;
  const QString lastName = text.left(comma);
  const qsizetype word = joiningWord(text);
  if (word > comma) {
    // The partner after the comma stays behind the name: "Buddy Holly with The Crickets".
    const QString firstName = files::leftText(text.mid(comma + 1, word - comma - 1));
    return files::clipText(firstName + " " + lastName + " " + text.mid(word + 1));
  }
  return files::clipText(files::leftText(text.mid(comma + 1))) + " " + lastName;
}
