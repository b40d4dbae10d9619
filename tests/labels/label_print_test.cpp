#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include "labels/labels.h"
#include "storage/records.h"
#include "tests/labels/labels_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

class LabelPrintTest : public test::LabelsTest {
 protected:
  // Prints label `id` as the labels browse does (the preview question answered No).
  void printLabel(int id) {
    start([this, id] {
      withFiles([id] {
        LAB.LabelID = id;
        if (Labels.get(Labels.KeyLabelID).ok()) PrintLabel();
      });
    });
    print();
    ASSERT_TRUE(finished());
  }
  // The printed file's pictures, each as the resolution it was placed at (dots per inch across).
  std::vector<int> printedPictures() const {
    QProcess p;
    p.start("pdfimages", {"-list", ws.file("printed.pdf")});
    p.waitForFinished(30000);
    std::vector<int> ppi;
    // Two heading lines, then one line a picture; its 13th column is the horizontal resolution.
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
      ppi.push_back(lines[i].simplified().split(' ').value(12).toInt());
    return ppi;
  }
  static void cdLabel() {
    LAB.LabelType = "CD";
    LAB.LabelDescription = "Help";
    LAB.CDSpine = "Help on the spine";
    LAB.CDTitle = "Help - The Beatles";
    LAB.CDCoverText = "  1. Help (2:18)\n  2. Yesterday (2:05)";
    LAB.CDInsideText = "Recorded 1965";
  }
};

TEST_F(LabelPrintTest, ACdLabelPrintsItsTextsOnOnePage) {
  label(1, [] { cdLabel(); });
  printLabel(1);
  const std::vector<QStringList> pages = printedPages();
  ASSERT_EQ(pages.size(), 1u);
  const QString text = pages[0].join('\n');
  EXPECT_EQ(text.count("Help - The Beatles"), 2) << "on the tray card and on the front cover";
  for (const char* part : {"1. Help (2:18)", "2. Yesterday (2:05)", "Recorded 1965"})
    EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
  EXPECT_TRUE(printedPictures().empty()) << "a label without a picture prints none";
}

TEST_F(LabelPrintTest, ThePictureIsPlacedAtItsSizeAndAMissingOneLeavesItsSpaceEmpty) {
  // 200 by 100 dots at the screen's 96 an inch.
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.setDotsPerMeterX(3780);
  picture.setDotsPerMeterY(3780);
  ASSERT_TRUE(picture.save(ws.file("cover.png")));
  const struct {
    const char* name;
    int width;
    const char* height;
    std::vector<int> placedAt;  // dots per inch of each picture printed
  } cases[] = {
      {"cover.png", 1000, "1000", {200}},  // a thumbnail: an inch wide, its proportions kept
      {"cover.png", 0, "0", {96}},         // its own size
      {"cover.png", 2000, "", {100}},      // a width alone: the height follows
      {"missing.png", 1000, "1000", {}},
      {"", 1000, "1000", {}},  // no name: no picture, though a position is stored
  };
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    label(++id, [&] {
      cdLabel();
      LAB.LabelDescription = QString::number(id);
      LAB.ImageName = c.name;
      LAB.ImagePositionX = 500;
      LAB.ImagePositionY = 6000;
      LAB.ImageSizeX = c.width;
      LAB.ImageSizeY = c.height;
    });
    printLabel(id);
    EXPECT_TRUE(printedText().contains("Recorded 1965")) << "the label prints either way";
    EXPECT_EQ(printedPictures(), c.placedAt);
  }
}

TEST_F(LabelPrintTest, ACassettePrintsItsSidesTitleAndFlapInEitherArrangement) {
  label(1, [] {
    LAB.LabelType = "Cassette";
    LAB.LabelDescription = "Tape";
    LAB.CassetteContentsA = "  1. Side one song";
    LAB.CassetteContentsB = "  1. Side two song";
    LAB.CassetteTitle = "Tape title";
    LAB.CassetteFlap = "Flap words";
  });
  for (const bool alternative : {false, true}) {
    SCOPED_TRACE(alternative);
    setting("AltCasFmt", alternative ? "1" : "0");
    printLabel(1);
    const QStringList lines = printedText().split('\n');
    const auto lineOf = [&lines](const QString& part) {
      for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(part)) return int(i);
      return -1;
    };
    for (const char* part :
         {"Side one song", "Side two song", "Tape title", "Flap words", "Side A", "Side B"})
      EXPECT_GE(lineOf(part), 0) << part << "\n" << lines.join('\n').toStdString();
    // The standard card has the songs above the title and the flap; the alternative the reverse.
    EXPECT_EQ(lineOf("Side one song") < lineOf("Tape title"), !alternative);
    EXPECT_EQ(lineOf("Flap words") < lineOf("Tape title"), alternative);
  }
}

TEST_F(LabelPrintTest, TextsPrintInTheirFavouriteFontsAndAMissingFavouriteInTheLayouts) {
  fonts({{"Courier New", 12}});
  label(1, [] {
    cdLabel();
    LAB.CDInsideTextFontID = 1;  // Courier New: drawn in Liberation Mono
    LAB.CDTitleFontID = 9;       // deleted since: the layout's Arial
  });
  printLabel(1);
  QProcess p;
  p.start("pdffonts", {ws.file("printed.pdf")});
  p.waitForFinished(30000);
  const QString fonts = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
  EXPECT_TRUE(printedText().contains("Recorded 1965"));
}

}  // namespace
