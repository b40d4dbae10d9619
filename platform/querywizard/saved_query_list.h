// The list of a query set's saved queries, where the wizard begins (internal to the pack): "&Select"
// runs the highlighted query, "&Insert" builds a new one, "&Change" edits one, "&Delete" removes one
// after showing its description, "Close" ends without a query. A query that no longer fits the
// fields the window offers is not run: the user is told to change it first.
//
// For reports the list begins with two fixed entries: all records (a blank filter) and a query made
// just for this report, which is not offered for saving. They cannot be changed or deleted.
#pragma once

#include <QString>
#include <optional>

#include "platform/querywizard/query_store.h"

namespace TCQW {

// The filter chosen, or nullopt when the user closed the list.
std::optional<QString> ChooseSavedQuery(const FieldsQueue& queue, const QString& set, QueryStore& store,
                                        bool report);

}  // namespace TCQW
