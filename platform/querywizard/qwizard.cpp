// TC_QWIZARD: one run of the wizard, from the saved-query list or straight into a new query.
#include "platform/querywizard/query_builder.h"
#include "platform/querywizard/query_store.h"
#include "platform/querywizard/query_wizard.h"
#include "platform/querywizard/saved_query_list.h"

namespace TCQW {

int Response = 0;
files::String<12> FileName{nullptr, "FileName"};

void TC_QWIZARD(FieldsQueue& queue, const QString& set, FilterBuffer& filter, int reportFlag,
                const WizardOptions& options) {
  Response = 0;
  QueryStore store;
  const std::optional<QString> chosen =
      options.savedQueries == 1 && store.isOpen()
          ? ChooseSavedQuery(queue, set, store, reportFlag != 0)
          : BuildQuery(queue, set, SavedQuery{}, store.isOpen() ? &store : nullptr);
  if (!chosen) return;
  filter = *chosen;
  Response = 1;
}

}  // namespace TCQW
