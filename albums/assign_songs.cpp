/*
 * Gives songs to the album in the ALB buffer. If the album has no file number, or the user answers
 * No, this is one song chosen in the file-number selection list. If the user answers Yes, it is
 * every song whose media and file number match the album's. After each successful write, the
 * caller's callback gets the song number and the album the song had before, so the caller can keep
 * account of songs moved in. Cancel writes nothing.
 */
#include "albums/assign_songs.h"

#include <QString>

#include "albums/albums.h"
#include "platform/runtime/message.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

using Moved = std::function<void(qint32, qint32)>;

// Both sides are trimmed and compared without regard to case, so " cd " matches "CD". The
// case-folded comparison also catches letters that the first test does not pair.
bool sameText(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0 ||
         a.trimmed().toCaseFolded() == b.trimmed().toCaseFolded();
}

// The song the user picks from the songs file, given to the album.
void assignOne(const Moved& moved) {
  const qint32 album = ALB.AlbumID;
  GlobalRequest = SelectRecord;
  SelectFileNumber();
  // A cancelled selection writes nothing and reports nothing.
  if (GlobalResponse != RequestCompleted) return;
  const qint32 previous = MUS.AlbumID;
  MUS.AlbumID = album;
  if (const files::Status s = Cantorix.put(); !s) {
    StandardMessage(msg::kUpdateOperationError, {.file = Cantorix.label(), .error = s});
    // When the write fails, the callback is not called, so the song is not counted as moved in.
    return;
  }
  moved(MUS.ID, previous);
}

enum class Stop { EndOfFile, OtherMedia, OtherFileNumber, ReadError, WriteError };

// Every song of the album's media and file number (in any letter case), read along the songs by
// media from the first of them: only that stretch of the file is read.
void assignAll(const Moved& moved) {
  const qint32 album = ALB.AlbumID;
  const QString media = ALB.Media.str(), fileNumber = ALB.FileNumber.str();
  // The key fields are set so that the stream on SongsByMedia starts at the first song of this
  // media and file number.
  MUS.clear();
  MUS.Media = media;
  MUS.FileNumber = fileNumber;
  Cantorix.setFrom(Cantorix.SongsByMedia);
  Cantorix.sendOption("QUICKSCAN=on");
  Cantorix.stream();
  int assigned = 0;
  Stop stop = Stop::EndOfFile;
  files::Status error;
  for (;;) {
    const files::Status s = Cantorix.next();
    if (s.code == files::kNoRecord) break;
    if (!s) {
      error = s;
      stop = Stop::ReadError;
      break;
    }
    // The first song with another media or file number ends the run. With media "CD" and file
    // number "12", the first "CD"/"13" song stops it as OtherFileNumber.
    if (!sameText(MUS.Media.str(), media)) {
      stop = Stop::OtherMedia;
      break;
    }
    if (!sameText(MUS.FileNumber.str(), fileNumber)) {
      stop = Stop::OtherFileNumber;
      break;
    }
    const qint32 previous = MUS.AlbumID;
    MUS.AlbumID = album;
    if (const files::Status w = Cantorix.put(); !w) {
      error = w;
      stop = Stop::WriteError;
      break;
    }
    moved(MUS.ID, previous);
    ++assigned;
  }
  // The flush runs even after an error. A failed flush is reported only when nothing failed before
  // it.
  const files::Status flushed = Cantorix.flush();
  Cantorix.sendOption("QUICKSCAN=off");
  if (!flushed && stop != Stop::ReadError && stop != Stop::WriteError) {
    error = flushed;
    stop = Stop::WriteError;
  }
  if (stop == Stop::WriteError) {
    StandardMessage(msg::kProcessError, {.file = Cantorix.label(), .error = error, .put = true});
    return;
  }
  if (stop == Stop::ReadError) {
    rt::message("Error reading music database " + ErrorText(error), "Assignment Cancelled",
                rt::Icon::Exclamation);
    return;
  }
  if (assigned > 0) {
    rt::message(QString("%1 songs assigned.").arg(assigned), "Process complete.", rt::Icon::Information);
    return;
  }
  // With nothing assigned, the reason follows where the scan stopped. Running out of songs means
  // neither the media nor the file number was found.
  const char* why = stop == Stop::EndOfFile    ? "No songs with that media type and file number were found."
                    : stop == Stop::OtherMedia ? "No songs with that media type were found."
                                               : "No songs with that file number were found.";
  rt::message(why, "Process failed.", rt::Icon::Exclamation);
}

}  // namespace

void AssignSongsToAlbum(const Moved& moved) {
  if (ALB.FileNumber.isBlank()) {
    assignOne(moved);
    return;
  }
  const QString question = "Do you want to assign all songs with file number \"" + ALB.FileNumber.str() +
                           "\" and media type \"" + ALB.Media.str() + "\" to this album?";
  switch (rt::message(question, "Assign Songs To Album", rt::Icon::Exclamation, rt::kYesNoCancel)) {
    case rt::kYes:
      assignAll(moved);
      break;
    case rt::kNo:
      assignOne(moved);
      break;
    default:
      break;
  }
}
