// Looking a disc up in the online CD databases: CDDB (over HTTP, as gnudb serves it) and the
// MusicBrainz web service. Each asks its server while `progress` stands and returns what it found;
// a reply that cannot be trusted whole (cut short, not what the service sends, for another disc,
// too large, not valid text) is a problem, and then nothing of it is used.
//
// They run on the calling program thread; the requests are waits of that thread. Nothing here
// touches a record buffer or a file.
#pragma once

#include <QString>
#include <vector>

#include "albums/cd_database_progress.h"
#include "albums/cd_database_settings.h"
#include "albums/cd_match.h"
#include "albums/disc_toc.h"
#include "platform/net/http.h"

struct LookupResult {
  std::vector<CdMatch> matches;
  QString problem;  // why the database could not be asked, or its reply not used; empty when it was
  bool cancelled = false;
};

// "cddb query" with the disc's identifier, track count, offsets and length, then "cddb read" of each
// match (at most ten), protocol level 6.
LookupResult AskCddb(const DiscToc& disc, const CdDatabaseSettings& settings, CdDatabaseProgress& progress);
// The discid look-up of the web service, at most one request a second from this program.
LookupResult AskMusicBrainz(const DiscToc& disc, const CdDatabaseSettings& settings,
                            CdDatabaseProgress& progress);

// Sends a request to a CD database with the settings' time-out, the program's User-Agent and a
// bound on the reply's size, while `progress` stands and can cancel it.
net::Reply AskCdDatabase(net::Request request, const CdDatabaseSettings& settings,
                         CdDatabaseProgress& progress);
// "kvx98/1.8i ( user@example.org )", the way MusicBrainz asks callers to name themselves.
QString CdDatabaseUserAgent(const CdDatabaseSettings& settings);
