// The dialog that asks for a query's description when it is saved, and shows it before a saved
// query is deleted (internal to the pack).
#pragma once

#include <QString>

namespace TCQW {

enum class DescriptionPurpose { Adding, Changing, Deleting };

// Shows the dialog on the calling thread; true when the user pressed OK, with the description he
// entered (or accepted) in `description`. A blank description is refused while adding or changing.
bool AskDescription(DescriptionPurpose purpose, QString* description);

}  // namespace TCQW
