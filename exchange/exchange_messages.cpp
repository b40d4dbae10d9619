/*
 * Words a file driver's failure as the single message line the import and export show.
 */
#include "exchange/exchange_messages.h"

QString ErrorLine(const files::Status& error) {
  QString text = error.text;
  if (!error.driverText.isEmpty()) text += ": " + error.driverText;
  return QString("Error #%1 - %2").arg(error.code).arg(text.trimmed());
}
