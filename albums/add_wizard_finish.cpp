/*
 * Finishes an add wizard inside one transaction over the songs, albums and wizard rows.
 * FinishAddWizard opens the transaction, then has Finish either add a new album or look up an
 * existing one, and only after that write the songs, because every song takes the album number
 * that step yields. The songs buffer is snapshotted first and restored afterwards, since writing
 * each row overwrites it. Errors go into failure_ and are shown after the rollback; warnings go
 * into notice_ and are shown only once the commit has succeeded.
 */
#include "albums/add_wizard_finish.h"

#include <vector>

#include "albums/wizard_rows.h"
#include "platform/files/transaction.h"
#include "platform/picture/picture.h"
#include "platform/runtime/message.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

constexpr int kWaitMs = 2000;
// How many free song numbers are looked for above a taken one.
constexpr int kNumberTries = 10000;

// What the user is told once the finish is over.
struct Notice {
  QString text;
  QString caption;
  rt::Icon icon = rt::Icon::Exclamation;
  // An empty text makes show() do nothing, so a Notice that was never filled costs nothing to
  // show.
  explicit operator bool() const { return !text.isEmpty(); }
  void show() const {
    if (*this) rt::message(text, caption, icon);
  }
};

// Whether another album has the buffer's values in `key`; the buffer stays as it is.
bool albumTaken(const files::Key& key) {
  // A successful get overwrites ALB, so the snapshot is what keeps the album being built intact
  // across the check.
  const files::Record::Snapshot kept = ALB.snapshot();
  const bool taken = Album.get(key).ok();
  ALB.restore(kept);
  return taken;
}

// The keys of the album in the buffer that other albums hold, as the add's error lists them.
QString takenKeys() {
  QString out;
  if (albumTaken(Album.KeyAlbumID)) out += "[ID]";
  // A blank serial is not looked up and is never reported as taken.
  if (!ALB.CDIdentifier.isBlank() && albumTaken(Album.KeyCDIdentifier)) out += "[CD]";
  if (albumTaken(Album.KeyAlbum)) out += "[Album]";
  if (albumTaken(Album.KeyArtist)) out += "[Artist]";
  return out;
}

// One instance per finish; it holds the two texts that FinishAddWizard shows at the end.
class Finish {
 public:
  Finish(bool compilation, qint64 instance) : compilation_(compilation), instance_(instance) {}

  // The album the songs join (0: none); false when a write failed.
  bool addAlbum(const QString& serial, qint32* id);
  qint32 existingAlbum();
  bool writeSongs(qint32 album);

  const Notice& notice() const { return notice_; }
  const Notice& failure() const { return failure_; }
  void fail(const QString& text, const files::Status& s) {
    failure_ = {text + ErrorText(s), "Error!", rt::Icon::Exclamation};
  }

 private:
  QString albumArtist() const { return compilation_ ? QString("Various") : MUS.Artist.str(); }
  files::Status addSong();

  bool compilation_;
  qint64 instance_;
  Notice notice_;
  Notice failure_;
};

bool Finish::addAlbum(const QString& serial, qint32* id) {
  *id = 0;
  // Setting the key and stepping back reads the highest AlbumID. kNoRecord means the file is empty
  // and is not an error.
  Album.set(Album.KeyAlbumID);
  const files::Status last = Album.previous();
  if (!last && last.code != files::kNoRecord) {
    failure_ = {"Error adding album information:\n" + ErrorText(last), "Error", rt::Icon::Hand};
    return false;
  }
  // For example, a highest album of 41 gives 42, and an empty file gives 1.
  const qint32 number = last ? ALB.AlbumID.get() + 1 : 1;
  ALB.clear();
  ALB.AlbumID = number;
  ALB.CDIdentifier = serial;
  ALB.Notes = MUS.Notes;
  ALB.FileNumber = MUS.FileNumber;
  ALB.Artist = albumArtist();
  ALB.Album = MUS.Album;
  ALB.Media = MUS.Media;
  ALB.ReleaseDate = MUS.ReleaseDate.get();
  ALB.CategoryID = MUS.CategoryID.get();
  // Steps past numbers already in use, so 42 taken becomes 43.
  while (albumTaken(Album.KeyAlbumID))
    ALB.AlbumID += 1;
  // A serial that another album already holds is dropped, so the add does not fail on it.
  if (!ALB.CDIdentifier.isBlank() && albumTaken(Album.KeyCDIdentifier)) ALB.CDIdentifier = QString();
  if (albumTaken(Album.KeyAlbum)) ALB.Album = ALB.Album.str() + " (Copy)";
  // If "Blue (Copy)" is taken as well, no album is added and *id stays 0. The songs still go in,
  // without an album, and the user gets a warning.
  if (albumTaken(Album.KeyAlbum)) {
    notice_ = {"The artist and album information is a duplicate of information already in the database",
               "Warning"};
    return true;
  }
  const files::Status added = Album.add();
  if (added) {
    *id = ALB.AlbumID.get();
    return true;
  }
  const QString error = "Error adding album information:\n" + ErrorText(added) + "\n" + takenKeys();
  // A duplicate key that survived the checks above is not fatal. Any other error fails the whole
  // finish.
  if (added.code != files::kDuplicateKey) {
    failure_ = {error, "Error", rt::Icon::Hand};
    return false;
  }
  // Another station took one of the album's keys meanwhile: the songs go in without an album.
  notice_ = {error, "Error", rt::Icon::Hand};
  return true;
}

qint32 Finish::existingAlbum() {
  ALB.clear();
  ALB.Album = MUS.Album;
  ALB.Artist = albumArtist();
  // A failed lookup, whatever its cause, gives 0: the songs join no album.
  return Album.get(Album.KeyAlbum) ? ALB.AlbumID.get() : 0;
}

// Adds the song in the buffer under its number, or under the first free one above the number of
// songs when that is taken.
files::Status Finish::addSong() {
  // Only a duplicate on the ID key counts. A clash on any other key is returned as it is.
  const auto numberTaken = [](const files::Status& s) {
    return s.code == files::kDuplicateKey && s.key == Cantorix.KeyID.label();
  };
  files::Status s = Cantorix.add();
  if (!numberTaken(s)) return s;
  // The search starts above both the song's number and the record count. With ID 5 and 120 records
  // it tries 121, 122 and so on, and after kNumberTries it returns the last duplicate status.
  qint64 number = qMax<qint64>(MUS.ID, Cantorix.records());
  for (int tries = 0; tries < kNumberTries && numberTaken(s); ++tries) {
    MUS.ID = ++number;
    s = Cantorix.add();
  }
  return s;
}

bool Finish::writeSongs(qint32 album) {
  std::vector<WizardRow> rows;
  if (const files::Status s = ReadWizardRows(instance_, &rows); !s) {
    fail("Error adding from Wizard:  ", s);
    return false;
  }
  const files::Record::Snapshot general = MUS.snapshot();
  // Numbers start at the buffer's ID, or 1 if that is lower. Each later song starts one past the
  // number the previous one actually got, so any shift made by addSong carries forward.
  qint32 id = qMax<qint32>(MUS.ID, 1);
  for (const WizardRow& row : rows) {
    // Restoring the general fields for each row stops one row's artist or time from leaking into
    // the next. A row with time 0 therefore keeps the general time.
    MUS.restore(general);
    MUS.ID = id;
    MUS.AlbumID = album;
    MUS.TrackNumber = row.track;
    // A blank title on track 3 becomes "Track 3".
    MUS.Title = row.title.trimmed().isEmpty() ? "Track " + QString::number(row.track) : row.title;
    if (compilation_) MUS.Artist = row.artist;
    if (row.time != 0) {
      MUS.Time = row.time;
      MUS.AdditionalInformation1 = pic::format(qlonglong(row.time), "@t4").right(5);
    }
    if (const files::Status s = addSong(); !s) {
      fail("Error adding to music database from Wizard:  ", s);
      return false;
    }
    id = MUS.ID + 1;
    // A row is removed only after its song is written. On failure the rollback brings back every
    // removed row.
    files::Status s = AddWizard.get(row.pos);
    if (s) s = AddWizard.remove();
    if (!s) {
      fail("Error adding from Wizard:  ", s);
      return false;
    }
  }
  return true;
}

}  // namespace

bool FinishAddWizard(bool compilation, qint64 instance, bool toAlbum, const QString& serial) {
  // The row functions read ThreadInstance, so it must name this wizard before anything is read.
  ThreadInstance = instance;
  const files::Record::Snapshot general = MUS.snapshot();
  if (const files::Status s = files::beginTransaction(kWaitMs, {&Cantorix, &Album, &AddWizard}); !s) {
    StandardMessage(msg::kTransactionFramingError,
                    {.file = Cantorix.label(), .action = "Update", .error = s});
    return false;
  }
  Finish finish(compilation, instance);
  qint32 album = 0;
  bool written = true;
  if (toAlbum)
    written = finish.addAlbum(serial, &album);
  else
    album = finish.existingAlbum();
  // writeSongs is skipped when addAlbum has already failed.
  written = written && finish.writeSongs(album);
  // The buffer is restored before any message appears, on every path after the transaction begins.
  MUS.restore(general);
  if (!written) {
    files::rollback();
    finish.failure().show();
    return false;
  }
  if (const files::Status s = files::commit(); !s) {
    Notice{"Error adding to music database from Wizard:  " + ErrorText(s), "Error!"}.show();
    return false;
  }
  // Warnings from addAlbum appear only after a successful commit.
  finish.notice().show();
  return true;
}
