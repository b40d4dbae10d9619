/*
 * Parses a scripted drive's text into a Script: the drive state, whether it is in use, a table of
 * contents, and the failures to fake for given commands. Parser reads line by line. It cuts each
 * line at '#', lowercases it, and splits it on spaces. It then hands the statement to one handler,
 * which fills script_ or returns a problem text. The first problem stops parsing and is reported
 * with its line number. At the end, tracks without a leadout are refused, pointing at the last
 * track line.
 */
#include <QMap>
#include <QStringList>

#include "platform/cdaudio/cdaudio.h"
#include "platform/cdaudio/command.h"

namespace cdaudio {
namespace {

class Parser {
 public:
  std::optional<Script> parse(const QString& text, QString* error) {
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QString line = lines[i];
      // The cut comes before splitting, so a '#' anywhere ends the line's statement.
      if (const qsizetype hash = line.indexOf('#'); hash >= 0) line.truncate(hash);
      const QStringList words = line.simplified().toLower().split(' ', Qt::SkipEmptyParts);
      if (words.isEmpty()) continue;
      // line_ is set only for lines that hold words; track() copies it into lastTrackLine_ for the
      // leadout check after the loop.
      line_ = int(i) + 1;
      if (const QString problem = statement(words[0], words.mid(1)); !problem.isEmpty())
        return refuse(line_, problem, error);
    }
    // A script with no tracks needs no leadout; its toc stays without tracks.
    if (!script_.toc.tracks.empty() && !leadOutSeen_)
      return refuse(lastTrackLine_, "the tracks have no leadout", error);
    return script_;
  }

 private:
  // `error` may be null, and then only the empty result tells of the failure.
  static std::optional<Script> refuse(int line, const QString& problem, QString* error) {
    if (error) *error = QString("line %1: %2").arg(line).arg(problem);
    return std::nullopt;
  }

  // What is wrong with the statement; empty when it is taken.
  QString statement(const QString& keyword, const QStringList& args) {
    if (keyword == "state") return state(args);
    if (keyword == "inuse") {
      if (!args.isEmpty()) return "inuse takes no value";
      script_.inUse = true;
      return {};
    }
    if (keyword == "track") return track(args);
    if (keyword == "leadout") return leadOut(args);
    if (keyword == "fail") return fail(args);
    return QString("unknown statement \"%1\"").arg(keyword);
  }

  QString state(const QStringList& args) {
    static const QMap<QString, DriveState> states{{"ready", DriveState::Ready},
                                                  {"nodisc", DriveState::NoDisc},
                                                  {"open", DriveState::TrayOpen},
                                                  {"notready", DriveState::NotReady}};
    if (stateSeen_) return "a second state";
    // The lookup relies on parse having lowercased the words, so "Ready" is taken as "ready".
    if (args.size() != 1 || !states.contains(args[0])) return "state is one of ready, nodisc, open, notready";
    script_.state = states.value(args[0]);
    stateSeen_ = true;
    return {};
  }

  QString track(const QStringList& args) {
    if (leadOutSeen_) return "a track after the leadout";
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && args[1] != "data"))
      return "a track is \"track START\" or \"track START data\"";
    const std::optional<int> start = plainNumber(args[0]);
    if (!start) return QString("\"%1\" is not a number of frames").arg(args[0]);
    std::vector<Toc::Track>& tracks = script_.toc.tracks;
    // Starts must rise strictly: "track 0" twice is refused with "track 2 does not start after
    // track 1".
    if (!tracks.empty() && *start <= tracks.back().start)
      return QString("track %1 does not start after track %2").arg(tracks.size() + 1).arg(tracks.size());
    // The argument check allows only "data" as a second word, so two words mark a data track.
    tracks.push_back({*start, args.size() == 2});
    lastTrackLine_ = line_;
    return {};
  }

  QString leadOut(const QStringList& args) {
    if (leadOutSeen_) return "a second leadout";
    if (args.size() != 1) return "leadout takes one number of frames";
    const std::optional<int> frames = plainNumber(args[0]);
    if (!frames) return QString("\"%1\" is not a number of frames").arg(args[0]);
    // The leadout is checked only against tracks already read. A leadout before any track is
    // taken, and every later track is then refused.
    if (!script_.toc.tracks.empty() && *frames <= script_.toc.tracks.back().start)
      return "the leadout does not come after the last track";
    script_.toc.leadOut = *frames;
    leadOutSeen_ = true;
    return {};
  }

  QString fail(const QStringList& args) {
    if (args.size() < 2) return "fail takes a return code and a command";
    const std::optional<int> code = plainNumber(args[0]);
    // A failure must name a code other than kOk.
    if (!code || *code == kOk) return QString("\"%1\" is not a return code").arg(args[0]);
    // The key is the rest of the line rejoined with single spaces and passed through normalised.
    // emplace's second member is false when that key is already listed.
    const QString command = normalised(args.mid(1).join(' '));
    if (!script_.failures.emplace(command, *code).second)
      return QString("a second failure for \"%1\"").arg(command);
    return {};
  }

  Script script_;
  int line_ = 0;
  int lastTrackLine_ = 0;
  bool stateSeen_ = false;
  bool leadOutSeen_ = false;
};

}  // namespace

std::optional<Script> parseScript(const QString& text, QString* error) {
  // A fresh Parser per call, so no seen-flags or line numbers carry over between scripts.
  return Parser().parse(text, error);
}

}  // namespace cdaudio
