/*
 * Holds ExchangeWindows and starts a window on its own thread, or reports it unavailable.
 */
#include "songs/exchange_calls.h"

#include "platform/runtime/threads.h"
#include "storage/messages.h"

ExchangeCalls ExchangeWindows;

void StartExchangeWindow(void (*procedure)(), const QString& caption) {
  if (procedure)
    rt::start(procedure, 25000);
  else
    NotAvailableYet(caption);
}
