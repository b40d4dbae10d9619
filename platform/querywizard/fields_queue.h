// Looking fields up in a fields queue (internal to the pack).
#pragma once

#include <QString>

#include "platform/querywizard/query_wizard.h"

namespace TCQW {

// The row offering `name`, matched without regard to case as filters match names; null when none.
const FIELDSQUEUE* findField(const FieldsQueue& queue, const QString& name);

}  // namespace TCQW
