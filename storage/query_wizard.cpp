/*
 * Builds the text rows that a query wizard's fields queue is filled from, and wraps one window's
 * use of the wizard. SongQueryRows puts the optional category and media rows ahead of the song's
 * own field table. WindowQuery hands those rows to the pack once and keeps the pack's error
 * number. It checks that number before every wizard call, so a queue that failed to fill is
 * reported again rather than used.
 */
#include "storage/query_wizard.h"

#include <QStringList>

#include "platform/runtime/message.h"

namespace {

// One field as the wizard offers it: an entry box with no options unless the row says otherwise,
// as Skips does with a check box labelled "Skips".
struct QueryField {
  const char* description;
  const char* name;
  const char* picture;
  int length;
  TCQW::DataType type;
  TCQW::ValueControl control = TCQW::kEntryBox;
  const char* options = "";
};

using enum TCQW::DataType;

const QueryField kCategory = {"Category", "CAT:Category", "@s30", 30, kText};
const QueryField kMedia = {"Media", "MED:Media", "@s20", 20, kText};

// The song's own fields, in the order the wizard lists them.
const QueryField kSongFields[] = {
    {"Artist", "MUS:Artist", "@s50", 50, kText},
    {"Title", "MUS:Title", "@s50", 50, kText},
    {"Mix or Version Specific Information", "MUS:Mix", "@s30", 30, kText},
    {"Album", "MUS:Album", "@s50", 50, kText},
    {"Media", "MUS:Media", "@s20", 20, kText},
    {"File Number", "MUS:FileNumber", "@s20", 20, kText},
    {"Release", "MUS:ReleaseDate", "@d2", 4, kNumber},
    {"Category (Unique ID)", "MUS:CategoryID", "@n-13", 4, kNumber},
    {"Chart", "MUS:ChartNumber", "@n3", 1, kNumber},
    {"Track", "MUS:TrackNumber", "@n3", 1, kNumber},
    {"Side / Disc", "MUS:Side", "@n2b", 1, kNumber},
    {"Time", "MUS:Time", "@t4", 4, kNumber},
    {"User Defined Key Field", "MUS:UserDefinedKeyField", "@s30", 30, kText},
    {"Addition Information (1)", "MUS:AdditionalInformation1", "@s80", 80, kText},
    {"Addition Information (2)", "MUS:AdditionalInformation2", "@s80", 80, kText},
    {"Addition Information (3)", "MUS:AdditionalInformation3", "@s80", 80, kText},
    {"Beats Per Minute (BPM)", "MUS:BeatsPerMinute", "@n_4b", 4, kNumber},
    {"Style", "MUS:Style", "@s30", 30, kText},
    {"Recording Information", "MUS:Recording", "@s255", 256, kText},
    {"Composer", "MUS:Composer", "@s80", 80, kText},
    {"Performance Notes", "MUS:PerformanceNotes", "@s255", 256, kText},
    {"Date Last Played", "MUS:LastPlayed", "@d17-", 4, kNumber},
    {"Skips", "MUS:Skips", "@n3", 1, kNumber, TCQW::kCheckBox, "Skips"},
    {"Type of ending", "MUS:EndType", "@s6", 6, kText, TCQW::kDropList, "Slow|Fast|Abrupt"},
    {"In/Out Information", "MUS:InOut", "@s20", 20, kText},
    {"Notes", "MUS:Notes", "@s255", 2000, kText},
    {"Rating", "MUS:Rating", "@n2", 1, kNumber},
    {"Live", "MUS:Live", "@n3", 1, kNumber, TCQW::kCheckBox, "Live"},
    {"DoNotPlay", "MUS:DoNotPlay", "@n3", 1, kNumber, TCQW::kCheckBox, "Do Not Play"},
};

// A row: its ten values (description, field type 0, name, picture, length, data type, control, no
// lookup, options, an empty last one) separated by '¦' and ended by '«'.
QString rowOf(const QueryField& f) {
  // Empty values keep their place, so every row has exactly ten values and nine separators before
  // its end mark.
  const QStringList values = {QString::fromUtf8(f.description),
                              "0",
                              f.name,
                              f.picture,
                              QString::number(f.length),
                              QString::number(f.type),
                              QString::number(f.control),
                              QString(),
                              QString::fromUtf8(f.options),
                              QString()};
  // Rows are told apart only by the closing mark; nothing else stands between one row and the
  // next.
  return values.join(QChar(0x00A6)) + QChar(0x00AB);
}

}  // namespace

QString SongQueryRows(SongQueryFields which) {
  QString rows;
  // Both WithCategory and WithCategoryAndMedia get the category row, and only WithCategoryAndMedia
  // adds media after it. With the 29 song fields, the browses get 31 rows, the category report 30
  // and the other reports 29.
  if (which != SongQueryFields::SongsOnly) rows += rowOf(kCategory);
  if (which == SongQueryFields::WithCategoryAndMedia) rows += rowOf(kMedia);
  for (const QueryField& f : kSongFields)
    rows += rowOf(f);
  return rows;
}

WindowQuery::WindowQuery(const QString& set, const QString& rows) : set_(set) {
  // When filling fails, the queue is never readied for the set; the object stays in use with
  // error_ set, and every later call reports that error instead.
  TCQW::TC_ADDFIELDSQUEUEDATA(queue_, rows, error_);
  if (error_ != 0) {
    reportFailure();
    return;
  }
  TCQW::TC_INITFIELDSQUEUE(queue_, set_);
}

void WindowQuery::reportFailure() const {
  rt::message("An error has prevented the Query Wizard from initializing.",
              QString("Query Wizard Error# %1").arg(error_), rt::Icon::Exclamation);
}

bool WindowQuery::search() {
  if (error_ != 0) {
    reportFailure();
    return false;
  }
  // Saved queries are on; whether the user finished with a query is read from the pack's Response
  // right after the call returns.
  TCQW::TC_QWIZARD(queue_, set_, filter_, 0, {.savedQueries = 1});
  return TCQW::Response != 0;
}

void WindowQuery::forReport() {
  if (error_ != 0) {
    reportFailure();
    return;
  }
  // Response is not looked at here; what the buffer holds afterwards is the whole outcome.
  TCQW::TC_QWIZARD(queue_, set_, filter_, 1, {.savedQueries = 1});
}
