// Where the online CD databases are, and who the user is to them: section "CDDB" of the settings
// file, read afresh for each lookup or submission.
//
//   entry            default                                   meaning
//   Server           gnudb.gnudb.org                           the CDDB server (HTTP)
//   Port             80
//   Path             /~cddb/cddb.cgi                           its CDDB command address
//   SubmitAddress    http://gnudb.gnudb.org/~cddb/submit.cgi   where "Submit Current" posts entries
//   SubmitMode       submit                                    "test" makes the server check, not keep
//   Email            (none)                                    the user's address; needed to submit
//   FirstDatabase    CDDB                                      "MusicBrainz" asks MusicBrainz first
//   MusicBrainz      https://musicbrainz.org/ws/2              the MusicBrainz web service
//   TimeOut          30                                        seconds a request may take
#pragma once

#include <QString>
#include <QUrl>

struct CdDatabaseSettings {
  QString server;
  int port = 80;
  QString path;
  QUrl submitAddress;
  QString submitMode;
  QString email;
  bool musicBrainzFirst = false;
  QUrl musicBrainz;
  int timeoutMs = 30000;
};

CdDatabaseSettings ReadCdDatabaseSettings();
