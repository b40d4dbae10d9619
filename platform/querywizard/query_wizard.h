// The query-wizard pack: a dialog in which the user builds a query over a window's fields (a field, an
// operation, a value; conditions joined by AND or OR), keeps it under a description in the store of
// saved queries and takes it again later. It hands back the query as a filter in the expression
// language of platform/expr, which a view evaluates (in SQL where it can).
//
// The pack knows nothing of the program's files. A window describes the fields the user may query
// in a fields queue, names the query set its saved queries belong to, and binds the same names for
// the view that evaluates the filter (expr::Bindings).
//
//   // once per run, before any window uses the pack
//   TCQW::FileName = "KXVQUERY";                    // the store: KXVQUERY.tps beside the data files
//   TCQW::TC_SETQWDISPLAYTEXT(1, "Is Equal To");    // ... the texts the program words itself
//   TCQW::setStoreAccess(open, close);              // how the program opens a data file
//
//   // each window
//   TCQW::FieldsQueue queue;
//   qint32 error = 0;
//   TCQW::TC_ADDFIELDSQUEUEDATA(queue, rows, error);  // rows: see below
//   if (error == 0) TCQW::TC_INITFIELDSQUEUE(queue, "SONGS");
//   TCQW::FilterBuffer filter;
//   TCQW::TC_QWIZARD(queue, "SONGS", filter, 0, {.savedQueries = 1});
//   if (TCQW::Response) ... filter holds the chosen query ...
//
// Row text. The rows of a fields queue come as one text: each row is ten values separated by '¦'
// (U+00A6) and ended by '«' (U+00AB): description, field type, name, picture, length, data type
// (1 text, 2 number), control (1 entry box, 2 check box, 3 drop list), lookup, options (the check
// box's text, or the drop list's choices separated by '|'), and an empty value. A name is written
// into filters as it is, so it must be a name of the expression language ("MUS:Artist") of at most
// 60 characters. The error numbers of a row text that cannot be read:
//   1 the text does not end with a row's '«'     4 a data type or control out of its range
//   2 a row has not ten values                   5 a row without a description, or a name the
//   3 a field type, length, data type or           filters cannot write
//     control that is no whole number            6 a name offered twice
// A text with an error adds no row at all.
//
// Filters. A condition is written over the queue's names with the values as literals of the
// language: a value the user types can never change the filter's structure, and one the filter
// cannot hold whole (a filter holds 1024 characters) is refused with a message, never cut. Texts
// compare without regard to letter case unless the user asks for case-sensitive matching; numbers
// are read through the field's picture (dates and times as the program stores them). Conditions
// are joined as the language joins them: AND before OR.
//
// Threads. Every call is made on a program thread (the wizard's windows wait on it, as every window
// does); the display texts and the store's name are set before any window exists.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "platform/files/field.h"
#include "platform/files/file.h"

namespace TCQW {

// One field the user may query (the pack's record type FIELDSQUEUE).
struct FIELDSQUEUE {
  QString QWFLDDESC;             // description shown to the user (40)
  qint16 QWFLDQPOINTER = 0;      // set by TC_INITFIELDSQUEUE: the row's place in the queue, from 1
  qint16 QWFLDFIELDPOINTER = 0;  // set by TC_INITFIELDSQUEUE: the row's place among the fields of its
                                 // data type, the order "another field" offers them in
  quint8 QWFLDFIELDTYPE = 0;     // field type code
  QString QWFLDNAME;             // the name as filters write it (60)
  QString QWFLDPICTURE;          // display picture (20)
  quint16 QWFLDLENGTH = 0;       // length in bytes
  quint8 QWFLDDATATYPE = 0;      // 1 text, 2 number
  quint8 QWFLDCONTROL = 0;       // 1 entry box, 2 check box, 3 drop list
  QString QWFLDLOOKUP;           // (40)
  QString QWFLDOPTIONS;          // check box text, or drop-list choices separated by '|' (255)
};

enum DataType : quint8 { kText = 1, kNumber = 2 };
enum ValueControl : quint8 { kEntryBox = 1, kCheckBox = 2, kDropList = 3 };

struct FieldsQueue {
  std::vector<FIELDSQUEUE> rows;
  QString set;  // the query set TC_INITFIELDSQUEUE readied the queue for
};

inline constexpr int kFilterLength = 1024;
// A window's filter text; blank means no filter.
using FilterBuffer = files::String<kFilterLength>;

// Replaces the pack's own text for `id` ("|" separates lines), or the size in points of a font.
void TC_SETQWDISPLAYTEXT(int id, const QString& text);
void TC_SETQWDISPLAYTEXT(int id, int size);
// The text the pack shows for `id` now.
QString displayText(int id);

// Adds a row to `queue` for each row of `rows` and sets `error` to 0; or, for a text that cannot be
// read, adds nothing and sets `error` to its number (above).
void TC_ADDFIELDSQUEUEDATA(FieldsQueue& queue, const QString& rows, qint32& error);
// Readies the queue for the wizard under the query set `set`.
void TC_INITFIELDSQUEUE(FieldsQueue& queue, const QString& set);

struct WizardOptions {
  // 1: the wizard opens on the list of the set's saved queries, where the user runs, adds, changes
  // and deletes them; 0: it opens on a new query.
  int savedQueries = 0;
};

// Runs the wizard, modal on the calling thread. When the user finishes with a query the buffer holds
// its filter and Response is 1; when he cancels, the buffer is untouched and Response is 0. The report
// flag (1 from reports) offers "all records" (a blank filter) and a one-off query besides the saved
// ones.
void TC_QWIZARD(FieldsQueue& queue, const QString& set, FilterBuffer& filter, int reportFlag,
                const WizardOptions& options = {});

// Set by TC_QWIZARD: non-zero when the user finished with a query, 0 when he cancelled.
extern int Response;
// The base name of the saved-query store, set once before the wizard is first used.
extern files::String<12> FileName;

// How the store is opened and closed: the program's own open of a data file (which creates a missing
// file and reports what it cannot mend), and its close. The open answers whether the file is open;
// without it the store is created when missing and opened plainly. The wizard runs without saved
// queries while its store cannot be opened.
void setStoreAccess(std::function<bool(files::File&)> open, std::function<void(files::File&)> close);

}  // namespace TCQW
