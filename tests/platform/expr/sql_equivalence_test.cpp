// A filter must select the same records whether it runs in SQL or record by record: both are run
// over one real data file and their selections compared.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "platform/expr/expression.h"
#include "platform/files/database.h"
#include "platform/files/layout.h"
#include "platform/files/text_functions.h"
#include "tests/platform/expr/song_file.h"
#include "tests/support/workspace.h"

namespace {

using Positions = std::set<files::Position>;

// A second record type that the SQL side cannot reach, since column maps only fields owned by the
// song record.
struct OtherRecord : files::Record {
  OtherRecord() : Record("OTH") {}
  files::String<10> Name{this, "Name"};
};

// Builds a 40-record song file and a Bindings table. The table names the song record, OtherRecord,
// a field owned by no record and two globals. The tests then run each filter both through
// Expression::isTrue and as the SQL WHERE text it translates to.
class SqlEquivalenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file.create().ok());
    ASSERT_TRUE(file.open().ok());
    addRecords();
    names.bind(rec);
    names.bind(other);
    names.bind(free);
    // Globals are bound under explicit names, one of them with a multi-part prefix, and the
    // filters below use exactly these spellings.
    names.bind("GLO:Wanted", wanted);
    names.bind("BRW1::Sort3:Reset:GLO:Limit", limit);
    // Values are set after binding; the last test shows that translation picks up the current
    // values as its parameters.
    wanted = "queen";
    limit = 1990;
    free = "Ärzte";
    other.Name = "Abba";
  }
  void TearDown() override { file.close(); }

  void addRecords() {
    // Titles mix case, accents, multi-byte letters, blanks, leading spaces and number-like texts,
    // so case folding and text-to-number conversion are put to the test on both sides.
    const char* titles[] = {"Schrei nach Liebe",
                            "schrei nach liebe",
                            "SCHREI NACH LIEBE",
                            "",
                            " leading",
                            "Ärzte",
                            "ärzte",
                            "Zoë",
                            "zoe",
                            "12abc",
                            "12",
                            " 5",
                            "1e3",
                            "0x10",
                            "-3",
                            "1.5x",
                            "abc",
                            "Rock 'n' Roll",
                            "Straße",
                            "STRASSE",
                            "🎵 Note",
                            "a",
                            "B",
                            "b",
                            "Ω",
                            "ω",
                            "0",
                            "9",
                            "10",
                            "-0.5",
                            "99999999999999999999",
                            ".5",
                            "+7",
                            "x y z",
                            "ab",
                            "ABC",
                            "über",
                            "Über",
                            "Étude",
                            "\t1"};
    const char* artists[] = {"Die Ärzte", "die ärzte", "Queen", "queen", "",
                             "Abba",      "ABBA",      "Ärzte", "Zoë",   "AC/DC"};
    // Years include negatives and both ends of the 32-bit range.
    const qint64 years[] = {0, 1965, 1993, -5, 2024, 1990, INT32_MAX, INT32_MIN};
    const int ratings[] = {0, 1, 5, 255};
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the filters that
    // compare Plays with 9007199254740992 agree only if both sides treat that precision the same
    // way.
    const qint64 plays[] = {0, -1, 999999999999999999, 9007199254740993, 123};
    const char* codes[] = {"12abc", "1.5x", " 5", "abc", "", "0x10", "1e3", "-3", "007", "12"};
    const char* notes[] = {"", "  Live", "Notiz", "ÄÖÜ", "12", "Schrei", "e"};
    // Every other column cycles through its array by i modulo its length. Codes use (3i) mod 10,
    // which still visits all ten codes but out of step with artists: i = 1 pairs artist "die
    // ärzte" with code "abc".
    for (int i = 0; i < 40; ++i) {
      rec.clear();
      rec.Title = QString::fromUtf8(titles[i]);
      rec.Artist = QString::fromUtf8(artists[i % 10]);
      rec.Year = years[i % 8];
      rec.Rating = ratings[i % 4];
      rec.Plays = plays[i % 5];
      rec.Code = QString::fromUtf8(codes[(i * 3) % 10]);
      rec.Notes = QString::fromUtf8(notes[i % 7]);
      ASSERT_TRUE(file.add().ok()) << i;
    }
  }

  // Walks the file in position order and keeps each position where the expression holds for the
  // record that next just loaded.
  Positions evaluated(const expr::Expression& e) {
    Positions out;
    file.setByPosition();
    while (file.next().ok())
      if (e.isTrue()) out.insert(file.position());
    return out;
  }

  static QString schemaOf(sqlite3* db, const QString& path) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr);
    QString schema;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const QString file = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
      if (file.endsWith(path))
        schema = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    return schema;
  }

  Positions selected(const expr::SqlFilter& f) {
    sqlite3* db = files::detail::Database::instance().handle();
    // The file's name plus .tps is what the attached path must end with.
    const QString schema = schemaOf(db, file.name() + ".tps");
    // The where text is pasted in as given; only the values in parameters are bound, in order, to
    // its parameter slots 1, 2 and so on.
    const QByteArray sql = QString("SELECT _pos FROM %1.data WHERE %2").arg(schema, f.where).toUtf8();
    sqlite3_stmt* st = nullptr;
    Positions out;
    // A WHERE that SQLite cannot compile is reported as a failure and yields no positions.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(db);
      return out;
    }
    for (size_t i = 0; i < f.parameters.size(); ++i) {
      const QVariant& v = f.parameters[i];
      if (v.typeId() == QMetaType::QString) {
        const QByteArray u = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because u is destroyed at the end of this
        // iteration, before the statement runs.
        sqlite3_bind_text(st, int(i) + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      } else {
        // A parameter that is not text must be a 64-bit integer; any other type is flagged and
        // still bound as an integer.
        EXPECT_EQ(v.typeId(), QMetaType::LongLong) << sql.constData();
        sqlite3_bind_int64(st, int(i) + 1, v.toLongLong());
      }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      out.insert(sqlite3_column_int64(st, 0));
    // Stepping must end in SQLITE_DONE; without this check, an error partway through would pass as
    // a shorter selection.
    EXPECT_EQ(rc, SQLITE_DONE) << sql.constData() << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return out;
  }

  // Gives a column only for fields of the song record; for OTH:Name, the free field and the
  // globals it gives nullopt. The cases still expect filters with bound variables to translate,
  // while a field of OtherRecord makes the filter untranslatable.
  std::optional<QString> column(const files::Field& f) const {
    if (f.owner() != &rec) return std::nullopt;
    return files::detail::columnName(f);
  }

  test::Workspace ws;
  test::SongRecord rec;
  test::SongFile file{rec};
  OtherRecord other;
  files::String<10> free{nullptr, "Free"};
  files::String<20> wanted;
  files::Long limit;
  expr::Bindings names;
};

TEST_F(SqlEquivalenceTest, SqlSelectsWhatTheEvaluatorSelects) {
  const struct {
    const char* filter;
    bool translates;
  } cases[] = {
      {"SNG:Title = 'Schrei nach Liebe'", true},
      {"SNG:Title <> 'schrei nach liebe'", true},
      {"SNG:Title < 'b'", true},
      {"SNG:Title >= 'Z' AND SNG:Title =< 'zz'", true},
      {"SNG:Title = 'Ω' OR SNG:Title > 'ω'", true},
      {"UPPER(SNG:Title) = 'ÄRZTE'", true},
      {"UPPER(SNG:Title) = 'STRASSE' OR LOWER(SNG:Title) = 'straße'", true},
      {"LOWER(SNG:Artist) = 'die ärzte'", true},
      {"SNG:Title = 12", true},
      {"SNG:Title > 5", true},
      {"SNG:Title = 1.5", true},
      {"SNG:Title < 0.5", true},
      {"SNG:Code = 12", true},
      {"SNG:Code < 1", true},
      {"SNG:Code = '12'", true},
      {"SNG:Code * 2 = 3", true},
      {"SNG:Title", true},
      {"NOT SNG:Notes", true},
      {"SNG:Rating", true},
      {"SNG:Year AND SNG:Title", true},
      {"SNG:Year < 0 OR SNG:Rating = 255", true},
      {"SNG:Plays > 9007199254740992", true},
      {"SNG:Plays = 9007199254740992.0", true},
      {"SNG:Plays * 1000 > SNG:Year", true},
      {"SNG:Plays * SNG:Plays > 0", true},
      {"-SNG:Plays < -9223372036854775807", true},
      {"SNG:Year & '' = '1993'", true},
      {"SNG:Title & SNG:Rating = '05'", true},
      {"SNG:Code & 1.50 = '121.5'", true},
      {"SNG:Title + 0 & '' = SNG:Title", true},
      {"INSTRING('e', SNG:Title) = 3", true},
      {"INSTRING('ab', SNG:Title, 2) > 0", true},
      {"INSTRING(SNG:Notes, SNG:Title, 1, 2)", true},
      {"INSTRING('ÄR', UPPER(SNG:Artist), 1, 1) = 1", true},
      {"INSTRING('ÜBER', UPPER(SNG:Title), 1, 1) > 0 OR INSTRING('SS', UPPER(SNG:Title)) = 5", true},
      {"INSTRING('e', SNG:Title, 1, 3) = 4 OR INSTRING('o', SNG:Title, 1, 2) = 3", true},
      {"INSTRING(' ', SNG:Title, 1, 2) = 6 OR INSTRING('N', SNG:Title, 1, 99) > 0", true},
      {"INSTRING('Note', SNG:Title, 1, 1) = 3", true},
      {"INSTRING('', SNG:Title, 1, 1) = 0 AND INSTRING(SNG:Title, '', 1, 1) = 0", true},
      {"INSTRING(SNG:Year, SNG:Code & SNG:Year, 1, 1) > 1", true},
      {"UPPER(SNG:Title) = 'ÉTUDE' OR UPPER(SNG:Artist) = 'ZOË'", true},
      {"SUB(SNG:Title, 2, 3) = 'chr'", true},
      {"SUB(SNG:Title, -1, 1) = 'e'", true},
      {"LEFT(SNG:Title, 3) = 'Sch' OR LEFT(SNG:Title) = '5'", true},
      {"LEN(SNG:Title) > 5", true},
      {"CLIP(SNG:Notes & '  ') = SNG:Notes", true},
      {"INT(SNG:Code) = 12 OR INT(SNG:Title) < 0", true},
      {"ABS(SNG:Year) > 2000", true},
      {"-SNG:Year > 0", true},
      {"(SNG:Rating - 1) * -1 > -3", true},
      {"SNG:Notes =< SNG:Title OR SNG:Notes => 'Z'", true},
      {"SNG:Artist = GLO:Wanted", true},
      {"UPPER(SNG:Artist) = UPPER(GLO:Wanted)", true},
      {"SNG:Year >= BRW1::Sort3:Reset:GLO:Limit AND SNG:Year ~= 2024", true},
      {"SNG:Title = Free OR SNG:Artist = Free", true},
      {"SNG:Year / 2 > 990", false},
      {"SNG:Year % 2 = 1", false},
      {"SNG:Artist = OTH:Name", false},
      {"SNG:Title = 'a' OR SNG:Artist = OTH:Name", false},
  };
  // Counts cases whose evaluator selection is neither empty nor all 40 records.
  int partial = 0;
  for (const auto& c : cases) {
    QString error;
    const auto e = expr::parse(QString::fromUtf8(c.filter), names, &error);
    ASSERT_TRUE(e.has_value()) << c.filter << ": " << error.toStdString();
    // Translation asks column for each field; the cases expect no SQL for / and % and for any
    // filter that names OTH:Name.
    const auto sql = e->toSql([this](const files::Field& f) { return column(f); });
    ASSERT_EQ(sql.has_value(), c.translates) << c.filter;
    // The evaluator runs even for untranslated cases, so they count towards partial.
    const Positions byRecord = evaluated(*e);
    if (byRecord.size() > 0 && byRecord.size() < 40) ++partial;
    if (!sql) continue;
    EXPECT_EQ(selected(*sql), byRecord) << c.filter << "\n  as " << sql->where.toStdString();
  }
  // More than 40 cases must select a proper subset, so the equality checks are not met trivially.
  EXPECT_GT(partial, 40) << "most filters should choose some records, not all or none";
}

// UPPER inside SQL takes texts of short code points a code point at a time; every one of them, and
// texts that mix them with longer ones, must come out as the program's own UPPER gives them.
TEST_F(SqlEquivalenceTest, UpperCaseInSqlIsTheProgramsUpperCase) {
  // Calls the connection's kvx_upper function directly, one text per step.
  sqlite3* db = files::detail::Database::instance().handle();
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kvx_upper(?)", -1, &st, nullptr), SQLITE_OK);
  QStringList texts;
  // Code points 1 to 0x7FF are exactly those that UTF-8 writes in one or two bytes. Each is placed
  // at both the start and the end of a text, around "aß".
  for (char32_t c = 1; c < 0x800; ++c)
    texts << QString::fromUcs4(&c, 1) + "aß" + QString::fromUcs4(&c, 1);
  // Longer code points and multi-letter and titlecase forms, compared as whole texts.
  texts << "straße ﬀ ǰ ŉ"
        << "Ωμέγα ΐ"
        << "ǅ ǈ ǋ"
        << "🎵 note ä"
        << "ﬁne ı i";
  for (const QString& t : texts) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const QString upper = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    EXPECT_EQ(upper, files::upperText(t)) << t.toStdString();
    // Reset lets the same prepared statement be bound again for the next text.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

TEST_F(SqlEquivalenceTest, VariablesGoInAsParametersWithTheirCurrentValues) {
  const auto e = expr::parse("SNG:Artist = GLO:Wanted AND SNG:Year >= BRW1::Sort3:Reset:GLO:Limit", names);
  ASSERT_TRUE(e.has_value());
  const auto sql = e->toSql([this](const files::Field& f) { return column(f); });
  ASSERT_TRUE(sql.has_value());
  // Parameters come in the order their variables appear in the filter, typed as text for the
  // string global and as a 64-bit integer for the Long.
  EXPECT_EQ(sql->parameters, (std::vector<QVariant>{QString("queen"), qlonglong(1990)}));
  // The value is bound as a parameter, not spliced into the SQL text.
  EXPECT_FALSE(sql->where.contains("queen"));
  EXPECT_EQ(selected(*sql), evaluated(*e));
  // A non-empty selection keeps the equality above from passing on two empty sets.
  EXPECT_FALSE(evaluated(*e).empty());
}

}  // namespace
