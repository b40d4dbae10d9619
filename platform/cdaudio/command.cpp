/*
 * Splits a normalised command string into a Command. The first word picks the verb, the second is
 * the device name, and a parser for that verb checks the remaining words, fills the Command's
 * fields and records a Code in `error`. Only an unknown verb gives nullopt; every other fault
 * travels in `error`, so the device can first check the device name and whether it is open.
 * Parsers expect words already lower-cased and single-spaced by normalised().
 */
#include "platform/cdaudio/command.h"

#include <QMap>
#include <QStringList>

#include "platform/cdaudio/cdaudio.h"

namespace cdaudio {
namespace {

using Item = Command::Item;

int parseOpen(const QStringList& words, Command* c) {
  // Only no words or the single word "shareable" pass; "shareable shareable" or any other word is
  // refused.
  c->shareable = words == QStringList{"shareable"};
  return words.isEmpty() || c->shareable ? kOk : kUnrecognizedCommand;
}

int parseDoor(const QStringList& words, Command* c) {
  // words[0] is "door" here, so "set cdaudio door" alone lacks the state.
  if (words.size() == 1) return kMissingParameter;
  if (words.size() > 2) return kUnrecognizedCommand;
  if (words[1] != "open" && words[1] != "closed") return kBadValue;
  c->door = words[1] == "open" ? Command::Door::Open : Command::Door::Closed;
  return kOk;
}

int parseSet(const QStringList& words, Command* c) {
  if (words.isEmpty()) return kMissingParameter;
  if (words[0] == "door") return parseDoor(words, c);
  // The size is checked before words[1] is read, so "set cdaudio time" is unrecognized rather than
  // out of bounds.
  if (words.size() < 2 || words[0] != "time" || words[1] != "format") return kUnrecognizedCommand;
  if (words.size() == 2) return kMissingParameter;
  if (words.size() > 3) return kUnrecognizedCommand;
  if (words[2] != "msf" && words[2] != "tmsf") return kBadValue;
  c->tmsf = words[2] == "tmsf";
  return kOk;
}

int parseTrackItem(const QStringList& words, Command* c) {
  static const QMap<QString, Item> items{
      {"length", Item::TrackLength}, {"position", Item::TrackPosition}, {"type", Item::TrackType}};
  // Reached only when the whole words matched no item, so a bare "length" or "position" never gets
  // here; a bare "type" does and lacks its track.
  if (words.size() == 1) return kMissingParameter;
  if (words[1] != "track" || words.size() > 3) return kUnrecognizedCommand;
  if (words.size() == 2) return kMissingParameter;
  c->item = items.value(words[0]);
  // A word that is no number names no track, so it is refused as out of range once the disc is known.
  c->track = plainNumber(words[2]).value_or(0);
  return kOk;
}

int parseStatus(const QStringList& words, Command* c) {
  static const QMap<QString, Item> wholeItems{
      {"ready", Item::Ready},   {"mode", Item::Mode},         {"number of tracks", Item::Tracks},
      {"length", Item::Length}, {"position", Item::Position}, {"current track", Item::CurrentTrack}};
  if (words.isEmpty()) return kMissingParameter;
  // Joining the words lets multi-word items such as "number of tracks" match in one lookup;
  // "length track 3" misses and falls through to the track forms.
  if (const Item item = wholeItems.value(words.join(' '), Item::None); item != Item::None) {
    c->item = item;
    return kOk;
  }
  if (words[0] == "length" || words[0] == "position" || words[0] == "type") return parseTrackItem(words, c);
  return kUnrecognizedCommand;
}

// "from P" and "to P", each at most once, in either order.
int parsePlay(const QStringList& words, Command* c) {
  // Words pair up as keyword and value: "from 2 to 5" fills `from` with "2" and `to` with "5". A
  // repeated keyword finds its field already filled and is refused, and a keyword as the last word
  // has no value.
  for (qsizetype i = 0; i < words.size(); i += 2) {
    QString* position = words[i] == "from" ? &c->from : words[i] == "to" ? &c->to : nullptr;
    if (!position || !position->isEmpty()) return kUnrecognizedCommand;
    if (i + 1 == words.size()) return kMissingParameter;
    *position = words[i + 1];
  }
  return kOk;
}

int parseSeek(const QStringList& words, Command* c) {
  if (words.isEmpty() || words == QStringList{"to"}) return kMissingParameter;
  if (words.size() != 2 || words[0] != "to") return kUnrecognizedCommand;
  c->to = words[1];
  return kOk;
}

}  // namespace

std::optional<int> plainNumber(const QString& word) {
  // The digit test refuses "+3" and "-3", which toInt alone would take; toInt then refuses numbers
  // too large for an int.
  for (QChar c : word)
    if (!c.isDigit()) return std::nullopt;
  bool ok = false;
  const int n = word.toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

QString normalised(const QString& command) {
  return command.simplified().toLower();
}

std::optional<Command> parseCommand(const QString& normalisedCommand) {
  static const QMap<QString, Command::Verb> verbs{
      {"open", Command::Verb::Open},     {"close", Command::Verb::Close}, {"set", Command::Verb::Set},
      {"status", Command::Verb::Status}, {"play", Command::Verb::Play},   {"pause", Command::Verb::Pause},
      {"resume", Command::Verb::Resume}, {"stop", Command::Verb::Stop},   {"seek", Command::Verb::Seek}};
  const QStringList words = normalisedCommand.split(' ', Qt::SkipEmptyParts);
  if (words.isEmpty() || !verbs.contains(words[0])) return std::nullopt;
  Command c;
  c.verb = verbs.value(words[0]);
  // value() gives an empty name when the command has only its verb, as in "close".
  c.device = words.value(1);
  const QStringList rest = words.mid(2);
  switch (c.verb) {
    case Command::Verb::Open:
      c.error = parseOpen(rest, &c);
      break;
    case Command::Verb::Close:
    case Command::Verb::Pause:
    case Command::Verb::Resume:
    case Command::Verb::Stop:
      // These verbs take nothing after the device name.
      c.error = rest.isEmpty() ? kOk : kUnrecognizedCommand;
      break;
    case Command::Verb::Play:
      c.error = parsePlay(rest, &c);
      break;
    case Command::Verb::Seek:
      c.error = parseSeek(rest, &c);
      break;
    case Command::Verb::Set:
      c.error = parseSet(rest, &c);
      break;
    case Command::Verb::Status:
      c.error = parseStatus(rest, &c);
      break;
  }
  return c;
}

}  // namespace cdaudio
