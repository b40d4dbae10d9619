#include "storage/process.h"

#include <QElapsedTimer>

#include "platform/files/transaction.h"

// Invariants: `ownTransaction_` is true exactly while a transaction this run began is open; between
// slices a batch transaction is never open (other windows may write then); `result_` is set once,
// by the first thing that ends the run.

namespace {

// The wait for other stations' locks when a transaction begins, as the integrity routines wait.
constexpr int kTransactionWaitMs = 2000;

}  // namespace

Process::Process(Decl decl) : decl_(std::move(decl)) {}

void Process::setBatch(int items, int budgetMs) {
  decl_.batch = qMax(1, items);
  budgetMs_ = qMax(0, budgetMs);
}

Process::Result Process::run(const Job& job) {
  job_ = &job;
  window_.emplace(
      ProgressWindow::Decl{.title = decl_.title, .caption = decl_.caption, .status = "0% Completed"});
  rt::Window& w = window_->window();
  for (files::File* f : decl_.quickScan)
    f->sendOption("QUICKSCAN=on");
  if (decl_.transaction == Transaction::WholeRun) (void)begin();  // a failure was shown and ends the run
  w.alert(Qt::Key_Escape);
  w.setTimer(1);
  while (!result_ && w.accept()) {
    const rt::Event& e = w.event();
    switch (e.kind) {
      case rt::EventKind::OpenWindow:
        read(job.read());
        showProgress();
        break;
      case rt::EventKind::Timer:
        slice();
        break;
      case rt::EventKind::Accepted:
        if (e.control == ProgressWindow::kCancel) cancel();
        break;
      case rt::EventKind::AlertKey:
        cancel();
        break;
      case rt::EventKind::CloseWindow:
        cancel();
        if (!result_) w.cancelClose();
        break;
      case rt::EventKind::CloseDown:
        end(Result::Cancelled);
        break;
      default:
        break;
    }
  }
  end(Result::Cancelled);  // the window went without the run ending: nobody is left to go on with it
  if (ownTransaction_) (void)commit();  // a failure was shown and the run counts as stopped
  for (files::File* f : decl_.quickScan)
    f->sendOption("QUICKSCAN=off");
  if (*result_ == Result::Completed) window_->setStatus("Process Completed");
  window_.reset();
  job_ = nullptr;
  return *result_;
}

void Process::slice() {
  QElapsedTimer clock;
  clock.start();
  // The budget takes in the commit that ends a batch, as long as the last one took.
  for (int n = 0; !result_ && (n < decl_.batch || clock.elapsed() + lastCommitMs_ < budgetMs_); ++n) {
    if (decl_.transaction == Transaction::PerBatch && !ownTransaction_ && !begin()) break;
    const Step handled = job_->handle();
    if (handled != Step::Next) {
      end(handled == Step::Finish ? Result::Completed : Result::Stopped);
      break;
    }
    read(job_->read());
  }
  showProgress();
  if (decl_.transaction == Transaction::PerBatch && ownTransaction_) (void)commit();  // failures are shown
}

void Process::read(Step step) {
  if (step != Step::Next) {
    end(step == Step::Finish ? Result::Completed : Result::Stopped);
    return;
  }
  ++itemsRead_;
  const Progress& p = job_->progress;
  if (p.total <= 0 || percent_ >= 100) return;
  percent_ = int(qBound(qint64(0), done() * 100 / p.total, qint64(100)));
}

qint64 Process::done() const {
  return job_->progress.done ? job_->progress.done() : itemsRead_;
}

void Process::showProgress() {
  const Progress& p = job_->progress;
  window_->setStatus(p.status ? p.status(done(), percent_) : QString("%1% Completed").arg(percent_, 3));
  window_->setBar(percent_);
}

void Process::end(Result result) {
  if (!result_) result_ = result;
}

void Process::cancel() {
  const Step answer = job_->cancelling ? job_->cancelling() : Step::Stop;
  if (answer == Step::Finish) end(Result::Completed);
  if (answer == Step::Stop) end(Result::Cancelled);
}

bool Process::begin() {
  // Another thread's transaction takes in every write made while it runs; this run's writes wait
  // for the next tick rather than become part of it.
  if (decl_.transaction == Transaction::PerBatch && files::inTransaction()) return false;
  const files::Status s = files::beginTransaction(kTransactionWaitMs, decl_.files);
  if (s) {
    ownTransaction_ = true;
    return true;
  }
  StandardMessage(msg::kTransactionFramingError,
                  {.file = transactionLabel(), .action = "Update", .error = s});
  end(Result::Stopped);
  return false;
}

bool Process::commit() {
  ownTransaction_ = false;
  QElapsedTimer clock;
  clock.start();
  const files::Status s = files::commit();
  lastCommitMs_ = clock.elapsed();
  if (s) return true;
  StandardMessage(msg::kProcessError, {.file = transactionLabel(), .error = s, .put = true});
  result_ = Result::Stopped;
  return false;
}

QString Process::transactionLabel() const {
  return decl_.files.empty() ? QString() : decl_.files.front()->label();
}

bool Process::beforeMessage() {
  if (decl_.transaction != Transaction::PerBatch || !ownTransaction_) return true;
  ownTransaction_ = false;
  if (files::commit()) return true;
  // The batch was undone, for the reason the message that follows gives (a record that cannot be
  // read spoils the transaction it was read in); the run stops.
  end(Result::Stopped);
  return false;
}

Process::Step Process::readNext(files::File& file) {
  const files::Status s = file.next();
  if (s) return Step::Next;
  if (s.code == files::kNoRecord) return Step::Finish;
  return fail(itemsRead_ == 0 ? msg::kViewOpenError : msg::kRecordRetrievalError,
              {.file = file.label(), .error = s});
}

Process::Step Process::fail(int message, const MessageDetails& details) {
  (void)beforeMessage();  // the run stops either way
  StandardMessage(message, details);
  return Step::Stop;
}

Process::Step Process::fail(const QString& text, const QString& caption) {
  (void)beforeMessage();  // the run stops either way
  rt::message(text, caption, rt::Icon::Exclamation);
  return Step::Stop;
}

Process::Step Process::written(const files::Status& status, const files::File& file) {
  if (status) return Step::Next;
  const bool kept = beforeMessage();
  const rt::Button answer = StandardMessage(
      msg::kProcessError, {.file = file.label(), .error = status, .put = true, .offerStop = kept});
  return kept && answer != rt::kCancel ? Step::Next : Step::Stop;
}
