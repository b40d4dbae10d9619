/*
 * Builds the texts and track list of the label in the LAB buffer from catalogue records.
 * LabelOrder reads the artist-order and delimiter settings each time it is constructed. albumTexts
 * writes the title fields, and readLines walks songs in Cantorix through a View, making a
 * TrackLine of each. WriteTrackList sorts the lines and joins them into the CD and cassette texts.
 * FillLabelFromAlbum and FillLabelFromFileNumber combine these steps for their two sources.
 */
#include "labels/label_fill.h"

#include <QVariant>
#include <algorithm>

#include "platform/files/view.h"
#include "printing/artist_display_name.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

// The settings that shape a label's texts, as the settings file holds them now.
struct LabelOrder {
  // The default "1" does not begin with "A", so without the setting the title comes first.
  bool artistFirst =
      ReadSetting("Settings", "LabelArtistTitleOrder", "1").startsWith('A', Qt::CaseInsensitive);
  QString separator = separatorOf(ReadSetting("Settings", "GLO:Delimiter", "."));

  static QString separatorOf(const QString& delimiter) {
    const QString trimmed = delimiter.trimmed();
    // A delimiter of " - " trims to "-" and gives "- ". A blank one gives ". ", and a longer one
    // keeps only its first character.
    return trimmed.isEmpty() ? QString(". ") : trimmed.left(1) + ' ';
  }
};

bool isCompilation(const QString& artist) {
  // Surrounding spaces are ignored, and "Various" or "various" match too.
  return artist.trimmed().compare("VARIOUS", Qt::CaseInsensitive) == 0;
}

// A song's title with its artist, in the order the settings ask for.
QString withArtist(const QString& title, const QString& artist, const LabelOrder& order) {
  const QString name = ArtistDisplayName(artist.trimmed());
  return order.artistFirst ? name + " - " + title : title + " - " + name;
}

// The texts of a label for an album title by an artist (the catalogue's form of the name).
void albumTexts(const QString& album, const QString& artist, const LabelOrder& order) {
  const QString title = album.trimmed();
  const QString name = ArtistDisplayName(artist.trimmed());
  // The description is always title first, whatever the order setting.
  LAB.LabelDescription = title + " - " + name;
  // With the artist first, the trimmed artist is used as stored; with the title first, its display
  // name is used.
  QString oneLine = order.artistFirst ? artist.trimmed() + " - " + title : title + " - " + name;
  QString twoLines = order.artistFirst ? artist.trimmed() + '\n' + title : title + '\n' + name;
  // A compilation's label shows the album title alone, on one line and on two.
  if (isCompilation(artist)) oneLine = twoLines = title;
  LAB.CDSpine = oneLine;
  LAB.CDTitle = oneLine;
  LAB.CassetteFlap = twoLines;
  LAB.CassetteTitle = twoLines;
}

// Reads up to kMostTrackLines songs of `key` within `range`, making a line of each with `text`.
std::vector<TrackLine> readLines(const files::Key& key, std::vector<QVariant> range,
                                 const std::function<QString()>& text) {
  std::vector<TrackLine> lines;
  files::View view(Cantorix, key);
  // The range holds the key's leading values, so only songs of this album, or of this media and
  // file number, are read.
  view.setRange(std::move(range));
  (void)view.forward({}, kMostTrackLines, [&] {
    // A read error ends the list where it is: the lines read so far are what the label gets.
    const int track = MUS.TrackNumber != 0 ? int(MUS.TrackNumber) : int(lines.size()) + 1;
    // The side is kept as text, for example "1", and the whole line is cut to 80 characters.
    lines.push_back({QString::number(int(MUS.Side)), track, (text() + TrackTimeText()).left(80)});
  });
  return lines;
}

QString joined(const std::vector<TrackLine>& lines, const QString& separator, const QString& leftOut) {
  QStringList out;
  for (const TrackLine& l : lines)
    if (l.side != leftOut) out << QString("%1").arg(l.track, 3) + separator + l.text;
  return out.join('\n');
}

}  // namespace

QString TrackTimeText() {
  if (MUS.Time != 0) {
    // A Time of 20501 gives (20501-1)/100 = 205 seconds, so 3 minutes and 25 seconds, shown as "
    // (3:25)". The minutes wrap at 60: 3725 seconds shows as 2 minutes.
    const int seconds = (int(MUS.Time) - 1) / 100;
    const int minutes = seconds / 60 % 60;
    return QString(" (%1:%2)").arg(minutes).arg(seconds % 60, 2, 10, QChar('0'));
  }
  const QString note = MUS.AdditionalInformation1.str().trimmed();
  // A note such as "3:25" is shown as " (3:25)"; one holding "00:00" or no colon gives nothing.
  if (note.contains(':') && !note.contains("00:00")) return " (" + note + ")";
  return QString();
}

void WriteTrackList(std::vector<TrackLine> lines) {
  // The sort is stable, so songs with the same side and track keep the order they were read in.
  // Sides compare as text, which orders "0", "1" and "2" correctly.
  std::stable_sort(lines.begin(), lines.end(), [](const TrackLine& a, const TrackLine& b) {
    return a.side != b.side ? a.side < b.side : a.track < b.track;
  });
  const QString separator = LabelOrder().separator;
  const QString all = joined(lines, separator, QString());
  LAB.CDCoverText = all;
  LAB.CDInsideText = all;
  // Side A drops only side 2 and side B drops only side 1, so side-0 songs appear on both.
  LAB.CassetteContentsA = joined(lines, separator, "2");
  LAB.CassetteContentsB = joined(lines, separator, "1");
}

bool FillLabelFromAlbum() {
  const LabelOrder order;
  albumTexts(ALB.Album.str(), ALB.Artist.str(), order);
  LAB.AlbumID = ALB.AlbumID.get();
  const QString albumArtist = ALB.Artist.str().trimmed();
  const std::vector<TrackLine> lines =
      readLines(Cantorix.KeyAlbumID, {ALB.AlbumID.value()}, [&albumArtist, &order]() -> QString {
        const QString title = MUS.Title.str().trimmed();
        if (MUS.Artist.str().trimmed().compare(albumArtist, Qt::CaseInsensitive) == 0) return title;
        return withArtist(title, MUS.Artist.str(), order);
      });
  // The picture is set even when no songs are found; the return then leaves the track texts as
  // they were.
  LAB.ImageName = ALB.AssociatedImage.str();
  if (lines.empty()) return false;
  WriteTrackList(lines);
  return true;
}

bool FillLabelFromFileNumber() {
  const LabelOrder order;
  const QString fileNumber = MUS.FileNumber.str().trimmed();
  const QString album = MUS.Album.str().trimmed(), artist = MUS.Artist.str().trimmed();
  std::vector<TrackLine> lines;
  // Without a file number, the songs are found by album title and artist, under the same texts an
  // album label gets.
  if (fileNumber.isEmpty()) {
    albumTexts(album, artist, order);
    lines = readLines(Cantorix.SongsByAlbum, {MUS.Album.value(), MUS.Artist.value()},
                      [] { return MUS.Title.str().trimmed(); });
  } else {
    const QString heading = "File Number " + fileNumber;
    const QString name = ArtistDisplayName(artist);
    LAB.LabelDescription = heading;
    // File number "12" with the title first gives "File Number 12 - Album - Name".
    LAB.CDSpine = heading + " - " + (order.artistFirst ? artist + " - " + album : album + " - " + name);
    // The CD title is the spine text just written, read back from the buffer.
    LAB.CDTitle = LAB.CDSpine.str();
    const QString twoLines =
        heading + '\n' + (order.artistFirst ? artist + '\n' + album : album + '\n' + name);
    LAB.CassetteFlap = twoLines;
    LAB.CassetteTitle = twoLines;
    lines = readLines(Cantorix.SongsByMedia, {MUS.Media.value(), MUS.FileNumber.value()},
                      [&order] { return withArtist(MUS.Title.str().trimmed(), MUS.Artist.str(), order); });
  }
  if (lines.empty()) return false;
  WriteTrackList(lines);
  return true;
}
