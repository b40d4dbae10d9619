// The random source songs are drawn from for a generated playlist: one generator for the program,
// seeded from the system the first time it is used. Tests seed it themselves, to draw the same
// songs at every run.
#pragma once

#include <QRandomGenerator>

void SeedPlaylistRandom(quint32 seed);
// A whole number between `low` and `high`, both included, whichever of them is the larger.
qint64 RandomBetween(qint64 low, qint64 high);
