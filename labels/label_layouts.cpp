/*
 * Builds the print layouts of the label in the LAB buffer: a CD tray card with an inner panel and
 * a front cover, or a cassette insert in one of two arrangements. Each text box reads its LAB
 * field through a callback, in the label's favourite font when it names one and in the layout's
 * Arial otherwise. LabelLayout picks the layout from the label type and the "AltCasFmt" setting.
 */
#include "labels/label_layouts.h"

#include "printing/favorite_fonts.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

const char* const kCdTitle = "Cantorix Pro 98 Compact Disc Label";
const char* const kCassetteTitle = "Cantorix Pro 98 Cassette Label";

// Where the label area begins on a letter page: the CD layout, the largest, fills most of the rest.
const QMargins kMargins{300, 300, 300, 300};

// The weight is 400 unless given; the titles and spines pass 700.
report::Font arial(int points, int weight = 400) {
  return {.family = "Arial", .points = points, .weight = weight};
}

// "Left", "Center" or "Right"; any other value keeps the layout's alignment.
report::Align alignmentOf(const QString& justification, report::Align designed) {
  // The match ignores case and surrounding spaces, so " center" selects Center.
  const QString j = justification.trimmed();
  if (j.compare("Left", Qt::CaseInsensitive) == 0) return report::Align::Left;
  if (j.compare("Center", Qt::CaseInsensitive) == 0) return report::Align::Center;
  if (j.compare("Right", Qt::CaseInsensitive) == 0) return report::Align::Right;
  return designed;
}

// A text of the label in a box, in its favourite font (the layout's own where it has none).
report::Item text(int x, int y, int width, int height, const files::Field& field, qint64 fontID,
                  const report::Font& designed, report::Align align = report::Align::Left) {
  report::Font font = designed;
  // The font starts as the layout's own, and ApplyFavoriteFont is given the label's font ID to
  // change it.
  ApplyFavoriteFont(fontID, font);
  return report::textBox(
      x, y, width, height, [&field] { return field.value(); }, font, align);
}

// The CD layout uses two spines: the left one turned Up and the right one turned Down.
report::Item spine(int x, int y, int width, int height, report::Turn turn) {
  report::Item item = text(x, y, width, height, LAB.CDSpine, LAB.CDSpineFontID, arial(10, 700),
                           alignmentOf(LAB.CDSpineJustification, report::Align::Left));
  item.wrap = false;  // one line along the spine
  item.turn = turn;
  return item;
}

report::Item title(int x, int y, int width) {
  // "auto": as tall as the title's lines.
  return text(x, y, width, 0, LAB.CDTitle, LAB.CDTitleFontID, arial(14, 700), report::Align::Center);
}

// The picture where the label puts it; none when it names no file.
std::vector<report::Item> picture() {
  if (LAB.ImageName.isBlank()) return {};
  // A zero position falls back to the current default place.
  const int x = LAB.ImagePositionX != 0 ? int(LAB.ImagePositionX) : kPictureX;
  const int y = LAB.ImagePositionY != 0 ? int(LAB.ImagePositionY) : kPictureY;
  // A width or height of 0 ("Actual") follows the picture.
  const int width = qMax(0, int(LAB.ImageSizeX));
  const int height = qMax(0, LAB.ImageSizeY.str().trimmed().toInt());
  return {report::image(x, y, width, height, LAB.ImageName.str().trimmed())};
}

report::Layout labelPage(const QString& name, int height, std::vector<report::Item> items) {
  // Every layout shares the same margins; only the name, the detail's height and its items differ.
  return {.name = name, .margins = kMargins, .detail = {.height = height, .items = std::move(items)}};
}

// The two small fields at the edges of the side columns: which side each column holds.
std::vector<report::Item> sideMarks(int leftX, int rightX, int y) {
  const report::Font small = arial(7);
  // Side B is right-aligned, so it ends at `rightX`.
  return {report::text(leftX, y, "Side A", small),
          report::text(rightX, y, "Side B", small, report::Align::Right)};
}

}  // namespace

bool IsCassetteLabel() {
  // Only the type "Cassette" makes a cassette label; every other type, blank included, prints as a
  // CD.
  return LAB.LabelType.str().trimmed().compare("Cassette", Qt::CaseInsensitive) == 0;
}

void ApplyPictureDefaults(bool olderToo) {
  // With `olderToo`, a picture still at the older default place is also moved to the current
  // default.
  if (LAB.ImagePositionX == 0 || (olderToo && LAB.ImagePositionX == kOlderPictureX))
    LAB.ImagePositionX = kPictureX;
  if (LAB.ImagePositionY == 0 || (olderToo && LAB.ImagePositionY == kOlderPictureY))
    LAB.ImagePositionY = kPictureY;
}

report::Layout CdLabelLayout() {
  const report::Font cover = arial(9);
  // The tray card is 5938 by 4677 at (109, 52), with a spine line near each edge. The inner panel
  // and the front cover sit side by side below it, from y 4708.
  std::vector<report::Item> items = {
      report::box(109, 52, 5938, 4677),  // the tray card
      report::line(359, 52, 359, 52 + 4677),
      report::line(5807, 42, 5807, 42 + 4677),
      spine(0, 94, 338, 4594, report::Turn::Up),
      spine(5818, 115, 438, 4594, report::Turn::Down),
      title(401, 73, 5385),
      text(453, 635, 5281, 4052, LAB.CDCoverText, LAB.CDCoverTextFontID, cover,
           alignmentOf(LAB.CDBackCoverJustification, report::Align::Left)),
      report::box(104, 4708, 3021, 4750),   // the inner panel
      report::box(3115, 4708, 4750, 4750),  // the front cover
      title(3188, 4740, 4594),
      text(3188, 5229, 4615, 4177, LAB.CDInsideText, LAB.CDInsideTextFontID, cover,
           alignmentOf(LAB.CDTextJustification, report::Align::Left)),
  };
  for (report::Item& p : picture())
    items.push_back(std::move(p));
  // The detail's 9500 covers the lower panels, which end at 4708 + 4750 = 9458.
  return labelPage(kCdTitle, 9500, std::move(items));
}

report::Layout CassetteLabelLayout(bool alternative) {
  const report::Font contents = arial(8), cassetteTitle = arial(12, 700), flap = arial(10);
  // Side A's column starts at x 219 and side B's at 2042, each 1833 wide; both use the contents
  // font.
  const auto sides = [&](int y, int height) {
    return std::vector<report::Item>{
        text(219, y, 1833, height, LAB.CassetteContentsA, LAB.CassetteContentsFontID, contents),
        text(2042, y, 1833, height, LAB.CassetteContentsB, LAB.CassetteContentsFontID, contents)};
  };
  std::vector<report::Item> items = {report::box(177, 625, 3740, 5948)};
  const auto add = [&items](std::vector<report::Item> more) {
    for (report::Item& i : more)
      items.push_back(std::move(i));
  };
  // The alternative puts the flap and title at the top with tall side columns below them. The
  // standard one puts shorter columns in the middle, with the title and flap beneath.
  if (alternative) {
    add({text(219, 667, 3646, 542, LAB.CassetteFlap, LAB.CassetteFlapFontID, flap),
         report::line(177, 1208, 177 + 3729, 1208),
         text(219, 1219, 3646, 458, LAB.CassetteTitle, LAB.CassetteTitleFontID, cassetteTitle),
         report::line(177, 1677, 177 + 3729, 1677)});
    add(sides(1750, 4594));
    add({report::line(2042, 1740, 2042, 1740 + 4600)});
    add(sideMarks(219, 3760, 6333));
  } else {
    add({report::line(177, 3075, 177 + 3729, 3075), report::line(2042, 3073, 2042, 3073 + 2365)});
    add(sides(3313, 2115));
    add({report::line(177, 5438, 177 + 3729, 5438),
         text(219, 5469, 3646, 458, LAB.CassetteTitle, LAB.CassetteTitleFontID, cassetteTitle),
         report::line(177, 5958, 177 + 3729, 5958),
         text(219, 5990, 3646, 542, LAB.CassetteFlap, LAB.CassetteFlapFontID, flap)});
    add(sideMarks(219, 3781, 3104));
  }
  // The detail's 6700 covers the outer box, which ends at 625 + 5948 = 6573.
  return labelPage(kCassetteTitle, 6700, std::move(items));
}

report::Layout LabelLayout() {
  // Any nonzero "AltCasFmt" selects the alternative cassette arrangement; the default "0" keeps
  // the standard one.
  if (IsCassetteLabel()) return CassetteLabelLayout(ReadSettingNumber("Settings", "AltCasFmt", "0") != 0);
  return CdLabelLayout();
}
