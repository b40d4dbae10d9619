// The CSV import and export, which the songs browse starts. The exchange library links this one
// (the import looks categories up in the lists here and builds albums at its end), so the browse
// cannot name them: it starts them through these pointers, which ConnectExchange()
// (exchange/exchange.h) fills as the program starts. An empty one says the function is not
// available yet.
#pragma once

#include <QString>

struct ExchangeCalls {
  void (*importSongs)() = nullptr;  // ImportSongs
  void (*exportSongs)() = nullptr;  // ExportSongs
};
extern ExchangeCalls ExchangeWindows;

// Starts `procedure`, one of ExchangeWindows, on a thread of its own; when it is empty, tells the
// user that the function `caption` is not available yet.
void StartExchangeWindow(void (*procedure)(), const QString& caption);
