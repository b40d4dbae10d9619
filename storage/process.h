// The process machinery: every long job of the program (the album processes, list reports, imports
// and exports, label printing, the chart process) runs through it. A job is a run of items (records
// of a file, lines of a text file, rows of a view) handled one at a time; the machinery shows the
// progress window and hands the job its items a batch at a time on the window's timer, so that every
// other window stays usable between batches and "Cancel" is seen after the batch in progress.
//
//   const FileScope files({&Cantorix});
//   Process process({.caption = "Converting Song Dates", .quickScan = {&Cantorix},
//                    .transaction = Process::Transaction::WholeRun, .files = {&Cantorix}});
//   Cantorix.setByPosition();
//   process.run({.read = [&] { return process.readNext(Cantorix); },
//                .handle = [&] { ...; return process.written(Cantorix.put(), Cantorix); },
//                .progress = {.total = Cantorix.records()}});
//
// A run, in order:
//   1. The progress window opens: the title ("Processing Records" unless the job names another), the
//      caption line, the status "0% Completed", the bar at 0 and "Cancel". The files named in
//      `quickScan` are sent "QUICKSCAN=on"; a whole-run transaction begins over `files` (waiting up
//      to 2 s for other stations; when it cannot, message 34 and the run ends, stopped).
//   2. When the window opens the first item is read (Job::read).
//   3. Each timer tick is a slice: the item read last is handled (Job::handle) and the next one read,
//      at least `batch` times, and more while the slice has lasted less than its budget (20 ms). A
//      batch transaction makes the slice's writes one transaction, committed at its end (the budget
//      takes in the commit, as long as the last one took); while another thread's transaction runs,
//      the tick is let pass.
//   4. After every read the status shows the percentage done in three places followed by
//      "% Completed" (or the job's own status line), never above 100, and the bar follows it. The percentage
//      is the progress measure (Progress::done, or the number of items read) against Progress::total.
//   5. The run ends: Completed when read finds no more items or handle says the work is done (the
//      status shows "Process Completed"); Cancelled when the user presses "Cancel", presses Esc or
//      closes the window, between slices (Job::cancelling may ask first); Stopped when read or
//      handle stops it after telling the user why.
//   6. On every way out the transaction commits, so what was written stays (a commit that fails is
//      rolled back and shown with message 31, and the run counts as stopped); "QUICKSCAN=off" is
//      sent and the window closes. A failure that spoils the transaction it happens in (a record
//      that cannot be read does) loses the batch in progress whole; the failure's own message tells.
//
// Steps. Job::read and Job::handle say what comes next with a Step: Next (an item was read; the item
// was handled), Finish (there are no more items; the work is done) or Stop (a failure the step has
// reported). They run on the thread that called run(), inside slices, with the files' buffers and
// sequences as the previous slice left them (the wait between slices keeps them, see
// platform/runtime/threads.h). A step may show a message; the helpers below do so and, in a batch
// transaction, commit the batch's writes before the message waits, so that other windows can write
// while it is up.
//
// run() must be called on a program thread with the files open (FileScope); it returns when the
// window has closed. A Process is one run: make another for the next.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/files/file.h"
#include "storage/messages.h"
#include "storage/progress_window.h"

class Process {
 public:
  enum class Step { Next, Finish, Stop };
  enum class Result { Completed, Cancelled, Stopped };
  enum class Transaction {
    None,      // every write stands alone
    PerBatch,  // the writes of each slice are one transaction: a cancel or a crash leaves whole batches
    WholeRun,  // one transaction for the whole run, committed when the window closes
  };

  struct Decl {
    QString title = "Processing Records";
    QString caption;
    int batch = 25;  // items handled per slice at least
    std::vector<files::File*> quickScan;
    Transaction transaction = Transaction::None;
    std::vector<files::File*> files;  // what the transaction covers (the first names it in messages)
  };

  // How far the work has come: `done` against `total`, in any measure (records, bytes, positions).
  // Without `done` the measure is the number of items read. A total of 0 keeps the bar at 0. The
  // status line is `status` of the measure and the percentage, or the percentage followed by
  // "% Completed".
  struct Progress {
    qint64 total = 0;
    std::function<qint64()> done;
    std::function<QString(qint64 done, int percent)> status;
  };

  struct Job {
    std::function<Step()> read;
    std::function<Step()> handle;
    Progress progress;
    // Asked when the user cancels: Next goes on, Finish ends the run completed, Stop ends it
    // cancelled. None: the run ends cancelled at once.
    std::function<Step()> cancelling;
  };

  explicit Process(Decl decl);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  Result run(const Job& job);

  // Helpers for a job's steps.
  //
  // Reads the next record of the file's sequence: Next with it in the buffer, Finish past the last.
  // A read error shows the view-open warning (message 36) when it is the run's first read, the
  // record-read warning naming the file (message 35) otherwise, and stops.
  Step readNext(files::File& file);
  // Shows the standard message about a failure and stops the run.
  Step fail(int message, const MessageDetails& details);
  // Shows a message of the job's own about a failure (`text` under `caption`) and stops the run.
  Step fail(const QString& text, const QString& caption);
  // Next after a write that succeeded. After a failed one, the process-write warning (message 31)
  // for the file: OK goes on with the next item, Cancel stops the run. (In a batch transaction that
  // the failure undid, the batch is lost and the warning only tells: the run stops.)
  Step written(const files::Status& status, const files::File& file);

  // Items per slice from now on, at least, and the slice's budget in milliseconds (0: exactly `batch`
  // items a slice).
  void setBatch(int items, int budgetMs = kBudgetMs);
  // Items read so far.
  qint64 itemsRead() const { return itemsRead_; }
  // The window, for a job that shows more in it (ProgressWindow::setCaption).
  ProgressWindow& window() { return *window_; }

  static constexpr int kBudgetMs = 20;

 private:
  void slice();
  // Takes what a read said: counts the item and works out the percentage, or ends the run.
  void read(Step step);
  void end(Result result);
  void showProgress();
  qint64 done() const;
  void cancel();
  // The run's transaction: a whole-run one begun with the run, a batch one for each slice.
  bool begin();
  bool commit();
  // Commits a batch's writes before a message waits; false when that failed (the run stops).
  bool beforeMessage();
  // The label the transaction's messages name.
  QString transactionLabel() const;

  Decl decl_;
  const Job* job_ = nullptr;
  std::optional<ProgressWindow> window_;
  int budgetMs_ = kBudgetMs;
  qint64 lastCommitMs_ = 0;
  qint64 itemsRead_ = 0;
  int percent_ = 0;
  bool ownTransaction_ = false;
  std::optional<Result> result_;
};
