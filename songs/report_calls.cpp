#include "songs/report_calls.h"

#include "platform/runtime/threads.h"
#include "storage/messages.h"

ReportCalls ReportWindows;

namespace {

// The stack a report started from a browse asks for (the runtime gives every thread more).
constexpr std::size_t kReportStack = 25000;

}  // namespace

void CallReport(ReportProcedure report, const QString& caption) {
  if (report)
    report();
  else
    NotAvailableYet(caption);
}

void StartReport(ReportProcedure report, const QString& caption) {
  if (report)
    rt::start(report, kReportStack);
  else
    NotAvailableYet(caption);
}
