// ArtistDisplayName: an artist as the catalogue files it ("Beatles, The", "Holly, Buddy with The
// Crickets") turned round the way it is printed on labels and CD pages ("The Beatles", "Buddy Holly
// with The Crickets").
//
// A text without a comma comes back as it is. Otherwise the part before the first comma is the last
// name, and it moves behind what follows the comma; when the text joins artists with " with " or
// " and " (any letter case) after the comma, the last name goes behind the first artist only, before
// that word. A join before the comma ("Simon and Garfunkel, The") keeps the joined names together as
// the last name. The result has no spaces at either end.
#pragma once

#include <QString>

QString ArtistDisplayName(const QString& text);
