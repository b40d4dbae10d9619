// The collation as a loadable SQLite extension: the sqlite3 shell, given kvxcollation, reads a songs
// file the program wrote and matches and orders its texts exactly as the program does.
#include <gtest/gtest.h>

#include "platform/files/status.h"
#include "platform/files/transaction.h"
#include "storage/records.h"
#include "storage/registration.h"
#include "tests/packaging/tool_run.h"
#include "tests/support/workspace.h"

namespace {

using test::runTool;

// Artists that only a case-folding, trailing-space-blind comparison of whole Unicode puts together:
// SQLite's own BINARY and NOCASE collations order or match every pair of them differently.
const std::pair<const char*, const char*> kSongs[] = {
    {"ABBA", "Waterloo"},     {"Die Ärzte", "Westerland"},   {"abba", "Fernando"},    {"Straße", "Autobahn"},
    {"DIE ÄRZTE", "Zu spät"}, {"Strasse", "Radioaktivität"}, {"Ωmega", "Gammapolis"}, {"Bach", "Air"},
    {"ωmega", "Omega Reise"}, {"abba   ", "Dancing Queen"}};

class CollationExtension : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFilesWithUpgradePack();
    ASSERT_TRUE(Cantorix.create().ok() && Cantorix.open().ok());
    ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
    int id = 0;
    for (auto [artist, title] : kSongs) {
      MUS.clear();
      MUS.ID = ++id;
      MUS.Artist = QString::fromUtf8(artist);
      MUS.Title = QString::fromUtf8(title);
      ASSERT_TRUE(Cantorix.add().ok());
    }
    ASSERT_TRUE(files::commit().ok());
    Cantorix.close();
  }

  // The sqlite3 shell on the songs file with the extension loaded.
  test::ToolRun shell(const QString& sql) {
    return runTool("sqlite3", {"-cmd", QString(".load ") + KVXCOLLATION_PATH, "kvxdata.tps", sql});
  }

  test::Workspace ws;
};

TEST_F(CollationExtension, TheShellFindsSongsByArtistAsTheProgramDoes) {
  struct Case {
    const char* where;
    QString titles;
  } cases[] = {
      {"Artist = 'abba'", "Waterloo\nFernando\nDancing Queen\n"},
      {"Artist = 'die ärzte'", "Westerland\nZu spät\n"},
      {"Artist = 'STRASSE'", "Radioaktivität\n"},
      {"Artist = 'ΩMEGA '", "Gammapolis\nOmega Reise\n"},
      {"Artist > 'abba' and Artist < 'die'", "Air\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const test::ToolRun run = shell(QString("select Title from data where %1 order by _pos").arg(c.where));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.titles);
  }
  // Without it the shell cannot read the text columns at all.
  const test::ToolRun without =
      runTool("sqlite3", {"kvxdata.tps", "select Title from data where Artist = 'abba'"});
  EXPECT_NE(without.exitCode, 0);
  EXPECT_TRUE(without.err.contains("no such collation sequence: KVX")) << without.err.toStdString();
}

TEST_F(CollationExtension, TheShellReadsTheKeysInTheProgramsOrder) {
  ASSERT_TRUE(Cantorix.open().ok());
  QString programOrder;
  Cantorix.set(Cantorix.SongsByArtist);
  while (Cantorix.next().ok())
    programOrder += MUS.Title.str() + "\n";
  Cantorix.close();
  const test::ToolRun byKey =
      shell("select Title from data indexed by \"K_SongsByArtist\" order by Artist, Title, Mix, _pos");
  EXPECT_EQ(byKey.out, programOrder) << byKey.err.toStdString();
  // The shell's own check walks every index and compares neighbours with the extension's comparison.
  EXPECT_EQ(shell("pragma integrity_check").out, "ok\n");
}

}  // namespace
