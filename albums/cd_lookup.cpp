#include "albums/cd_lookup.h"

#include "storage/program_identity.h"

namespace {

// Far more than any disc's entry; a reply beyond it is not what was asked for.
constexpr qint64 kLargestReply = 512 * 1024;

}  // namespace

QString CdDatabaseUserAgent(const CdDatabaseSettings& settings) {
  const QString name = QString("%1/%2").arg(kProgramName, kProgramVersion);
  return settings.email.isEmpty() ? name : QString("%1 ( %2 )").arg(name, settings.email);
}

net::Reply AskCdDatabase(net::Request request, const CdDatabaseSettings& settings,
                         CdDatabaseProgress& progress) {
  request.timeoutMs = settings.timeoutMs;
  request.maxBytes = kLargestReply;
  request.headers.push_back({"User-Agent", CdDatabaseUserAgent(settings).toUtf8()});
  return net::send(request, progress.cancelCheck());
}
