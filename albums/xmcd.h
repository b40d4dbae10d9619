// xmcd: the text format in which CDDB servers keep and hand out a disc's entry.
//
//   # xmcd
//   #
//   # Track frame offsets:
//   #       150
//   #       17510
//   #
//   # Disc length: 2591 seconds
//   #
//   # Revision: 0
//   # Submitted via: kvx98 1.8i
//   #
//   DISCID=a20a1d03
//   DTITLE=The Cure / Disintegration
//   DYEAR=1989
//   DGENRE=Rock
//   TTITLE0=Plainsong
//   EXTD=
//   EXTT0=
//   PLAYORDER=
//
// Rules the reader follows: the first line is the "# xmcd" signature; other lines starting with "#"
// are comments; every other line that is not blank is KEY=value, and a key given on several lines
// (long values are split so) has its values joined in order; "\n", "\t" and "\\" in a value stand for
// a line break, a tab and a backslash. DTITLE is "artist / title" (without " / " the artist and the
// title are the same); DISCID may list several identifiers separated by commas; TTITLEn and EXTTn
// number the tracks from 0.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "albums/cd_match.h"
#include "albums/disc_toc.h"

struct XmcdEntry {
  QStringList discIds;
  QString title;  // DTITLE as it stands
  QString year;
  QString genre;
  QString extd;
  std::vector<QString> trackTitles;
  std::vector<QString> trackExtras;
};

// The entry of an xmcd text; nullopt with the reason in `error` when the text is not one.
std::optional<XmcdEntry> ParseXmcd(const QString& text, QString* error);

// The entry as a match: the artist and title from DTITLE, the year from DYEAR, and for a compilation
// (the artist is "Various ...") each track title split into "artist / title".
CdMatch MatchOfXmcd(const XmcdEntry& entry, const QString& source);

// The entry for a submission of `disc`: the offsets, the length, revision 0, the "Submitted via"
// line, and DISCID, DTITLE, DYEAR (when known), DGENRE and a TTITLE for every track of `match`
// ("artist / title" for a compilation); lines end with CR LF and no line is longer than 256.
QString BuildXmcd(const DiscToc& disc, const CdMatch& match, const QString& submittedVia);
