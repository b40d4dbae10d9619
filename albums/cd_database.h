// The album form's exchange with the online CD databases (CDDB and MusicBrainz), for the album in
// the `Album` buffer and its songs on the current side (GLO:Side).
//
// GetCdInformation looks the album's disc up and fills the album and its songs from the entry found
// (the user picks one when several are); SubmitCdInformation sends the album and its songs to the
// CDDB server as a new entry once the user has seen it. Both run on the form's thread, their
// requests as waits of it with a window that can cancel them, and send nothing unless called.
// Settings: albums/cd_database_settings.h.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "albums/cd_match.h"
#include "albums/disc_toc.h"

// The disc the album's CDDB ID names: the table of contents of this thread's last CD read when it was
// of that disc, otherwise read again from the drive without changing the album. Nullopt, the user told
// why (under `caption`), when the drive cannot be read or holds another disc.
std::optional<DiscToc> AlbumDiscToc(const QString& caption);

// True when the album in the buffer or its songs were changed (the songs are written at once; the
// album is the form's to save).
bool GetCdInformation();
void SubmitCdInformation();

// The pick list of several matches; the index of the one chosen, nullopt when none was.
std::optional<size_t> SelectCdMatch(const std::vector<CdMatch>& matches);
