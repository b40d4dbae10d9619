// The CDDB protocol over HTTP: each command is one GET of the server's command address,
//   ?cmd=cddb+query+<disc id>+<tracks>+<offset>...+<seconds>&hello=<user>+<host>+<client>+<version>&proto=6
// answered by a status line ("200 rock a20a1d03 The Cure / Disintegration") and, for the codes that
// say so, lines up to one holding a single ".". Level 6 replies are UTF-8 unless the server names
// another charset.
#include <QRegularExpression>
#include <QUrlQuery>

#include "albums/cd_lookup.h"
#include "albums/xmcd.h"
#include "storage/program_identity.h"

namespace {

constexpr int kMostMatches = 10;
const QRegularExpression kCategory("^[a-z]{1,20}$");
const QRegularExpression kDiscId("^[0-9a-f]{8}$");

struct CddbReply {
  int code = 0;
  QString status;     // the status line
  QStringList lines;  // what follows it, for the codes that have a list
};

struct Candidate {
  QString category;
  QString discId;
};

// The parts of the hello the server wants: who asks, from where, with what.
QString hello(const CdDatabaseSettings& s) {
  QString user = "anonymous", host = "localhost";
  if (const qsizetype at = s.email.indexOf('@'); at > 0 && at + 1 < s.email.size()) {
    user = s.email.left(at);
    host = s.email.mid(at + 1);
  }
  return QStringList{user, host, kProgramName, kProgramVersion}.join(' ');
}

// Words joined by "+", each percent-encoded so that no word can add a parameter of its own.
QString words(const QString& text) {
  QStringList out;
  for (const QString& w : text.split(' ', Qt::SkipEmptyParts))
    out << QString::fromLatin1(QUrl::toPercentEncoding(w));
  return out.join('+');
}

class CddbServer {
 public:
  CddbServer(const CdDatabaseSettings& s, CdDatabaseProgress& progress) : s_(s), progress_(progress) {}

  // The reply to one command; nullopt with problem() set (empty when cancelled).
  std::optional<CddbReply> command(const QString& command, std::initializer_list<int> listCodes) {
    QUrl url;
    url.setScheme("http");
    url.setHost(s_.server);
    url.setPort(s_.port);
    url.setPath(s_.path);
    url.setQuery(QString("cmd=%1&hello=%2&proto=6").arg(words(command), words(hello(s_))), QUrl::StrictMode);
    const net::Reply reply = AskCdDatabase({.url = url}, s_, progress_);
    if (reply.outcome == net::Outcome::Cancelled) {
      cancelled_ = true;
      return std::nullopt;
    }
    if (!reply.ok()) return fail(reply.error);
    const std::optional<QString> text = net::bodyText(reply, "UTF-8");
    if (!text)
      return fail(QString("The reply from %1 is not valid text in the encoding it names.").arg(s_.server));
    QStringList lines = text->split(QRegularExpression("\r\n|\n"));
    static const QRegularExpression statusLine("^([1-5][0-9][0-9])( |$)");
    const QRegularExpressionMatch m = statusLine.match(lines.value(0));
    if (!m.hasMatch()) return fail(QString("The reply from %1 is not a CDDB reply.").arg(s_.server));
    CddbReply out;
    out.code = m.captured(1).toInt();
    out.status = lines.takeFirst().trimmed();
    if (std::find(listCodes.begin(), listCodes.end(), out.code) == listCodes.end()) return out;
    const qsizetype end = lines.indexOf(".");
    if (end < 0) return fail(QString("The reply from %1 was cut short.").arg(s_.server));
    out.lines = lines.mid(0, end);
    return out;
  }

  std::nullopt_t fail(const QString& problem) {
    problem_ = problem;
    return std::nullopt;
  }
  QString unexpected(const CddbReply& r) const {
    return QString("%1 answered \"%2\".").arg(s_.server, r.status);
  }
  const QString& problem() const { return problem_; }
  bool cancelled() const { return cancelled_; }

 private:
  const CdDatabaseSettings& s_;
  CdDatabaseProgress& progress_;
  QString problem_;
  bool cancelled_ = false;
};

// "rock a20a1d03 The Cure / Disintegration" (the text after a 200's code, or a line of a list).
std::optional<Candidate> candidateOf(const QString& line) {
  const QStringList parts = line.trimmed().split(' ', Qt::SkipEmptyParts);
  if (parts.size() < 2) return std::nullopt;
  const Candidate c{parts[0].toLower(), parts[1].toLower()};
  if (!kCategory.match(c.category).hasMatch() || !kDiscId.match(c.discId).hasMatch()) return std::nullopt;
  return c;
}

LookupResult problem(const CddbServer& server, const QString& text = QString()) {
  return {.problem = text.isEmpty() ? server.problem() : text, .cancelled = server.cancelled()};
}

}  // namespace

LookupResult AskCddb(const DiscToc& disc, const CdDatabaseSettings& settings, CdDatabaseProgress& progress) {
  CddbServer server(settings, progress);
  progress.status(QString("Asking %1 (CDDB) for disc %2 ...").arg(settings.server, disc.cddbId));
  QStringList query = {"cddb", "query", disc.cddbId, QString::number(disc.tracks())};
  for (int offset : disc.offsets)
    query << QString::number(offset);
  query << QString::number(disc.seconds());
  const std::optional<CddbReply> found = server.command(query.join(' '), {210, 211});
  if (!found) return problem(server);

  std::vector<Candidate> candidates;
  const QString notCddb = QString("The reply from %1 is not a CDDB reply.").arg(settings.server);
  switch (found->code) {
    case 202:
      return {};
    case 200: {
      const std::optional<Candidate> c = candidateOf(found->status.mid(4));
      if (!c) return problem(server, notCddb);
      candidates.push_back(*c);
      break;
    }
    case 210:
    case 211:
      for (const QString& line : found->lines) {
        const std::optional<Candidate> c = candidateOf(line);
        if (!c) return problem(server, notCddb);
        candidates.push_back(*c);
      }
      break;
    default:
      return problem(server, server.unexpected(*found));
  }
  // An exact match is one for this very disc.
  for (const Candidate& c : candidates)
    if (found->code != 211 && c.discId != disc.cddbId)
      return problem(
          server,
          QString("%1 answered for another disc (%2, not %3).").arg(settings.server, c.discId, disc.cddbId));

  LookupResult result;
  const int reads = qMin(int(candidates.size()), kMostMatches);
  for (int i = 0; i < reads; ++i) {
    const Candidate& c = candidates[i];
    progress.status(QString("Reading entry %1 of %2 from %3 ...").arg(i + 1).arg(reads).arg(settings.server));
    const std::optional<CddbReply> read =
        server.command(QString("cddb read %1 %2").arg(c.category, c.discId), {210});
    if (!read) return problem(server);
    if (read->code != 210) return problem(server, server.unexpected(*read));
    QString why;
    const std::optional<XmcdEntry> entry = ParseXmcd(read->lines.join('\n'), &why);
    if (!entry)
      return problem(server, QString("The entry %1 %2 from %3 is not usable: %4.")
                                 .arg(c.category, c.discId, settings.server, why));
    if (!entry->discIds.contains(c.discId))
      return problem(server, QString("The entry %1 %2 from %3 is for another disc (%4).")
                                 .arg(c.category, c.discId, settings.server, entry->discIds.join(", ")));
    result.matches.push_back(MatchOfXmcd(*entry, "CDDB"));
  }
  return result;
}
