// ReadCompactDisc: one read of the audio CD in the drive, through the "cdaudio" device.

#include "albums/albums.h"
#include "albums/cd_commands.h"
#include "albums/cd_tracks.h"
#include "albums/cddb.h"
#include "platform/picture/time_values.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "storage/file_access.h"
#include "storage/messages.h"
#include "storage/progress_window.h"
#include "storage/records.h"
#include "storage/requests.h"

std::vector<CdTrack> CdTracks;

namespace {

// "Reading CD": the caption line says what is being read; the bar counts 25 steps of 4.
struct Reading {
  ProgressWindow window{{.title = "Reading CD", .caption = "Serial Number", .cancel = false}};
  int bar = 0;
  void step() {
    bar = qMin(100, bar + 4);
    window.setBar(bar);
  }
};

void refuse(const QString& text) {
  rt::message(text, "Error", rt::Icon::Hand);
}

// The serial number: the track count, then the disc's and the first three tracks' times.
void serialNumber(int tracks) {
  ALB.CDIdentifier = QString::number(tracks).rightJustified(2, ' ');
  // A text field holds its value without trailing spaces and cut to its width, as each step wants.
  const auto append = [](const QString& command) {
    ALB.CDIdentifier = ALB.CDIdentifier.str() + QString::number(CdTimeToTime(SendCdCommand(command)));
  };
  append("status cdaudio length");
  for (int i = 1; i <= qMin(tracks, 3); ++i)
    append("status cdaudio length track " + QString::number(i));
}

// A data track (the computer part of an enhanced CD) is no song; the device tells them apart by the
// track's control bits. A failed question counts as audio.
bool isDataTrack(int track) {
  return SendCdCommand("status cdaudio type track " + QString::number(track)) == "other";
}

void readTrackTimes(int tracks, Reading& progress) {
  CdTracks.clear();
  SendCdCommand("set cdaudio time format tmsf");
  qint64 audioFrames = 0;
  bool enhanced = false;
  for (int i = 1; i <= tracks; ++i) {
    progress.window.setCaption(QString("Track %1 of %2").arg(i).arg(tracks));
    const QString n = QString::number(i);
    if (isDataTrack(i)) {
      enhanced = true;
      progress.window.setStatus("Enhanced CD Detected");
    } else {
      const QString length = SendCdCommand("status cdaudio length track " + n);
      CdTracks.push_back({.TrackNumber = i, .TrackTime = CdTimeToTime(length)});
      audioFrames += CdFrames(length);
    }
    rt::yield();
    progress.step();
  }
  ALB.TotalTime = CdTimeToTime(SendCdCommand("status cdaudio length"));
  // The disc's length takes in its data tracks; the album's playing time is the music's.
  if (enhanced) ALB.TotalTime = pic::timeValue(0, 0, int(audioFrames / 75));
}

// Reports the first write of a read's rows that failed; the rows before it stay.
bool written(const files::Status& s, const files::File& file) {
  if (s) return true;
  StandardMessage(msg::kProcessError, {.file = file.label(), .error = s, .put = true});
  return false;
}

void writeWizardRows(qint64 instance) {
  if (!OpenFile(AddWizard)) return;
  AddWizard.stream();
  for (const CdTrack& t : CdTracks) {
    const auto key = [&t, instance] {
      AW.Instance = instance;
      AW.Side = "0";
      AW.Track = t.TrackNumber;
    };
    key();
    if (AddWizard.get(AddWizard.KeyInstance)) {
      AW.Time = t.TrackTime;
      if (!written(AddWizard.put(), AddWizard)) break;
      continue;
    }
    AW.clear();
    key();
    AW.Artist = ALB.Artist.str().trimmed().isEmpty() ? QString("Various") : ALB.Artist.str();
    AW.Title = "Track " + QString::number(t.TrackNumber);
    AW.Time = t.TrackTime;
    if (!written(AddWizard.add(), AddWizard)) break;
  }
  written(AddWizard.flush(), AddWizard);
  CloseFile(AddWizard);
}

qint32 nextSongId() {
  Cantorix.set(Cantorix.KeyID);
  return Cantorix.previous() ? MUS.ID.get() + 1 : 1;
}

void writeAlbumSongs() {
  if (!OpenFile(Cantorix)) return;
  Cantorix.stream();
  for (const CdTrack& t : CdTracks) {
    const auto key = [&t] {
      MUS.AlbumID = ALB.AlbumID.get();
      MUS.Side = GLO::Side.get();
      MUS.TrackNumber = t.TrackNumber;
    };
    key();
    if (Cantorix.get(Cantorix.KeyAlbumID)) {
      MUS.Time = t.TrackTime;
      if (!written(Cantorix.put(), Cantorix)) break;
      continue;
    }
    const qint32 id = nextSongId();
    MUS.clear();
    key();
    MUS.ID = id;
    MUS.Artist = ALB.Artist;
    MUS.Album = ALB.Album;
    MUS.Media = ALB.Media;
    MUS.FileNumber = ALB.FileNumber;
    MUS.ReleaseDate = ALB.ReleaseDate.get();
    MUS.CategoryID = qint32(ALB.CategoryID.get());
    MUS.Title = "Track " + QString::number(t.TrackNumber);
    MUS.Time = t.TrackTime;
    if (!written(Cantorix.add(), Cantorix)) break;
  }
  written(Cantorix.flush(), Cantorix);
  CloseFile(Cantorix);
}

}  // namespace

bool ReadCompactDisc(bool identifierOnly, bool forWizard) {
  // The wizard's number as the read begins: another wizard may set it while this read lets others run.
  const qint64 instance = ThreadInstance.get();
  if (!OpenCdDevice()) {
    refuse(kCdNotAvailable);
    return false;
  }
  if (SendCdCommand("status cdaudio ready").isEmpty()) {
    refuse(kCdNotReady);
    SendCdCommand("close cdaudio");
    return false;
  }
  if (SendCdCommand() == "open") {
    refuse(kCdDoorOpen);
    SendCdCommand("close cdaudio");
    return false;
  }

  Reading progress;
  SendCdCommand("set cdaudio time format tmsf");
  const int tracks = ReplyNumber(SendCdCommand("status cdaudio number of tracks"));
  serialNumber(tracks);
  CdPositionTable() = ReadCdPositions(tracks);
  const CddbIdentifier cddb = ComputeCddbIdentifier(CdPositionTable());
  ALB.XCCD = cddb.id;
  if (cddb.totalTime) ALB.TotalTime = *cddb.totalTime;
  SendCdCommand("set cdaudio time format tmsf");
  if (identifierOnly && !forWizard) {
    SendCdCommand("close cdaudio");
    return true;
  }
  progress.step();

  readTrackTimes(tracks, progress);
  SendCdCommand("close cdaudio");
  if (forWizard) {
    writeWizardRows(instance);
    return true;
  }
  if (ALB.AlbumID.get() != 0) writeAlbumSongs();
  return true;
}
