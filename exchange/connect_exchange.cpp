/*
 * Fills the songs browse's exchange hooks with the CSV import and export.
 */
#include "exchange/exchange.h"
#include "songs/exchange_calls.h"

void ConnectExchange() {
  ExchangeWindows = {.importSongs = ImportSongs, .exportSongs = ExportSongs};
}
