/*
 * Keeps one generator, seeded from the system on first use; SeedPlaylistRandom replaces it, and
 * RandomBetween(5, 2) draws from 2 to 5.
 */
#include "playlists/random_source.h"

#include <optional>

namespace {

std::optional<QRandomGenerator>& generator() {
  static std::optional<QRandomGenerator> g;
  if (!g) g.emplace(QRandomGenerator::system()->generate());
  return g;
}

}  // namespace

void SeedPlaylistRandom(quint32 seed) {
  generator().emplace(seed);
}

qint64 RandomBetween(qint64 low, qint64 high) {
  if (low > high) std::swap(low, high);
  return generator()->bounded(low, high + 1);
}
