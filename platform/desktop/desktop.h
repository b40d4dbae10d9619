// What the desktop does with a user's files: play a sound file, or hand a file to the application
// the desktop opens files of its kind with.
//
// Both are told the file by name and never through a command line, so no name (with spaces, quotes or
// a leading "-") can be taken for anything but a file. Both answer false, without further ado, for a
// file that is missing or that cannot be played or opened; the caller says so to the user.
#pragma once

#include <QString>
#include <functional>

namespace desktop {

// Plays the sound file in the background (stopping the sound that was playing) and returns once the
// player knows whether it can play it: a wait of the calling thread, so other windows go on.
bool playSound(const QString& path);

// Opens the file with the desktop's application for files of its kind.
bool openFile(const QString& path);

// Replaces the desktop's opener (tests look at what would have been opened); an empty one restores it.
void setFileOpener(std::function<bool(const QString& path)> opener);

}  // namespace desktop
