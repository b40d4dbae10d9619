// The installed program: an install into a temporary DESTDIR holds every file a desktop needs, the
// desktop's own validators accept them, the menu entry starts the program in the user's data folder,
// and the Debian package holds the same files and declares what they need.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "shell/shell.h"
#include "tests/packaging/tool_run.h"
#include "tests/support/workspace.h"

namespace {

using test::runTool;

const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Every file the install puts under its prefix.
QStringList installedFiles() {
  const QString id = kDesktopId;
  QStringList files{"bin/kvx98",
                    "bin/tpsfix",
                    "lib/kvx98/kvxcollation.so",
                    "share/applications/" + id + ".desktop",
                    "share/metainfo/" + id + ".metainfo.xml",
                    "share/icons/hicolor/scalable/apps/" + id + ".svg"};
  for (int size : kIconSizes)
    files << QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
  return files;
}

// The files under `root`, relative to it, sorted.
QStringList filesUnder(const QString& root) {
  QStringList files;
  for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

QStringList withPrefix(const QString& prefix, const QStringList& files) {
  QStringList out;
  for (const QString& f : files)
    out << prefix + f;
  return out;
}

// The value of `key` in a desktop entry file (its one group).
QString desktopValue(const QString& path, const QString& key) {
  for (const QString& line : test::readFile(path).split('\n'))
    if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
  return "<missing>";
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", destdir.path());
    const test::ToolRun run =
        runTool(CMAKE_COMMAND_PATH, {"--install", BUILD_DIR, "--prefix", "/usr/local"}, ws.dataDir(), env);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  }
  QString prefix() const { return destdir.path() + "/usr/local"; }
  QString installed(const QString& file) const { return prefix() + "/" + file; }
  QString desktopEntry() const { return installed(QString("share/applications/%1.desktop").arg(kDesktopId)); }

  test::Workspace ws;
  QTemporaryDir destdir;
};

TEST_F(Installed, EveryFileIsInPlaceAndTheDesktopsValidatorsAcceptThem) {
  EXPECT_EQ(filesUnder(destdir.path()), sorted(withPrefix("usr/local/", installedFiles())));
  for (const char* program : {"bin/kvx98", "bin/tpsfix"})
    EXPECT_TRUE(QFileInfo(installed(program)).isExecutable()) << program;
  const test::ToolRun version = runTool(installed("bin/kvx98"), {"--version"});
  EXPECT_EQ(version.out, QString("kvx98 (Cantorix Pro 98) %1\n").arg(kProgramVersion));

  const test::ToolRun entry = runTool("desktop-file-validate", {desktopEntry()});
  EXPECT_EQ(entry.exitCode, 0);
  EXPECT_EQ(entry.out + entry.err, "") << "no error, warning or hint";
  // The metainfo file, and that the desktop entry and icon it names are installed beside it.
  const test::ToolRun metainfo = runTool("appstreamcli", {"validate-tree", "--no-net", "--strict", prefix()});
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString() << metainfo.err.toStdString();

  EXPECT_EQ(desktopValue(desktopEntry(), "Categories"), "AudioVideo;Database;");
  EXPECT_EQ(desktopValue(desktopEntry(), "Icon"), kDesktopId);
  EXPECT_EQ(desktopValue(desktopEntry(), "Name"), kProgramTitle);

  for (int size : kIconSizes) {
    const QImage icon(installed(QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kDesktopId)));
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << "a picture, not an empty square, at " << size;
  }
  QSvgRenderer svg(installed(QString("share/icons/hicolor/scalable/apps/%1.svg").arg(kDesktopId)));
  EXPECT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox().width(), svg.viewBox().height());
}

TEST_F(Installed, TheMenuEntryStartsTheProgramInTheUsersDataFolder) {
  QStringList command = desktopValue(desktopEntry(), "Exec").split(' ');
  ASSERT_EQ(command.first(), "kvx98");
  command.removeFirst();
  // The menu starts it with the home folder as the working directory and the XDG folders unset.
  QTemporaryDir home;
  QProcessEnvironment env = test::offscreenEnvironment();
  env.insert("HOME", home.path());
  env.remove("XDG_DATA_HOME");
  EXPECT_TRUE(test::programOpensIn(installed("bin/kvx98"), command, home.path(), env,
                                   home.filePath(".local/share/kvx98")));
  for (const QString& name : test::folderEntries(home.path()))
    EXPECT_TRUE(name.startsWith('.')) << name.toStdString() << " left in the home folder";
}

TEST_F(Installed, TheSqliteShellLoadsTheInstalledCollation) {
  const test::ToolRun run =
      runTool("sqlite3", {":memory:", "-cmd", ".load " + installed("lib/kvx98/kvxcollation"),
                          "select 'ABBA ' = 'abba' collate KVX, 'Ärzte' = 'ärzte' collate KVX, 'Straße' = "
                          "'Strasse' collate KVX"});
  EXPECT_EQ(run.out, "1|1|0\n") << run.err.toStdString();
}

// The package installs under /usr. Installing it is left to a machine of its own; here it is built,
// looked into, and its program run from the unpacked files.
TEST(DebianPackage, HoldsTheProgramAndDeclaresWhatItNeeds) {
  test::Workspace ws;
  QTemporaryDir out;
  const test::ToolRun cpack = runTool(
      CPACK_COMMAND_PATH, {"-G", "DEB", "--config", BUILD_DIR "/CPackConfig.cmake", "-B", out.path()});
  ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
  const QStringList debs = QDir(out.path()).entryList({"*.deb"});
  ASSERT_EQ(debs.size(), 1);
  const QString deb = out.filePath(debs.first());

  const auto field = [&](const QString& name) {
    return runTool("dpkg-deb", {"--field", deb, name}).out.trimmed();
  };
  EXPECT_EQ(field("Package"), "kvx98");
  EXPECT_EQ(field("Version"), kProgramVersion);
  QStringList needed;
  for (const QString& alternative : field("Depends").split(',', Qt::SkipEmptyParts))
    needed << alternative.trimmed().section(' ', 0, 0);
  for (const char* package : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libsqlite3-0",
                              "libboost-context1.74.0", "qt6-qpa-plugins", "libc6", "libstdc++6"})
    EXPECT_TRUE(needed.contains(package)) << package << " missing from " << needed.join(", ").toStdString();
  // What the package needs is what this machine has installed, so installing it here would succeed.
  for (const QString& package : needed) {
    const test::ToolRun status = runTool("dpkg-query", {"--show", "--showformat=${Status}", package});
    EXPECT_TRUE(status.out.endsWith("installed")) << package.toStdString();
  }

  QStringList contents;
  for (const QString& line : runTool("dpkg-deb", {"--contents", deb}).out.split('\n', Qt::SkipEmptyParts))
    if (!line.endsWith('/')) contents << line.section(' ', -1);
  EXPECT_EQ(sorted(contents), sorted(withPrefix("./usr/", installedFiles())));

  const QString unpacked = out.filePath("unpacked");
  ASSERT_EQ(runTool("dpkg-deb", {"--extract", deb, unpacked}).exitCode, 0);
  const test::ToolRun version = runTool(unpacked + "/usr/bin/kvx98", {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QString("kvx98 (Cantorix Pro 98) %1\n").arg(kProgramVersion));
}

}  // namespace
