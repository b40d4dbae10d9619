// The wizard's pages, on which the user builds a query (internal to the pack).
//
//   current query     the conditions so far; AND, OR, Change, Delete, and Manual for writing the
//                     filter by hand
//   field selection   the queue's fields
//   operation         the operations the field takes
//   value entry       a constant (in an entry box, a check box or a drop list, as the field's
//                     control says), another field of the same type, or an expression; whether
//                     numbers compare without their signs, whether texts must match letter case
//   manual override   the filter as text
//
// "< Back" and "Next >" walk the pages; "Finish" completes the condition being made, checks the
// whole query (a condition that is out of date or a filter too long for the buffer is refused with
// a message) and, when the query is new or changed and a store is given, offers to save it.
#pragma once

#include <QString>
#include <optional>

#include "platform/querywizard/query_store.h"

namespace TCQW {

// Runs the wizard on the calling thread for `query` (a new one when its id is 0). Returns the
// query's filter when the user finished, nullopt when he cancelled. `store` may be null: the query
// is then not offered for saving.
std::optional<QString> BuildQuery(const FieldsQueue& queue, const QString& set, SavedQuery query,
                                  QueryStore* store);

}  // namespace TCQW
