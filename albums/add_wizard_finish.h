// Finishing an add wizard: its album added (or found) and one song written per row, all in one
// transaction over the songs, albums and scratch files, so that a finish leaves either everything or
// nothing: a failure rolls back the album and every song, and the rows stay for another try.
//
// The songs take the general fields from the songs buffer as the wizard holds them, their track
// number, title (blank: "Track " and the number), time (with a "mm:ss" copy in
// `MUS:AdditionalInformation1`) and, for a compilation, artist from their row. With `toAlbum` a new
// album is added from the general fields ("Various" for a compilation's artist; a title another
// album of that artist has gets " (Copy)") and the songs join it; one that cannot be added leaves the
// songs without an album, never with a number no album has. Without `toAlbum` the songs join the
// album of that title and artist, if there is one.
#pragma once

#include <QString>

// `serial`: the CD serial number read in this wizard (blank: none). Runs on the wizard's thread and
// does not wait until everything is written or rolled back. True when the songs were written and the
// rows removed; false after the user was told what failed. The songs buffer holds the general fields
// again afterwards.
bool FinishAddWizard(bool compilation, qint64 instance, bool toAlbum, const QString& serial);
