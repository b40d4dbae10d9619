// The picture dialog the CSV import and export share: the user edits the picture that converts an
// import field's text or formats an export field's value.
#pragma once

#include <QString>

// "Enter Picture..." on the caller's thread, starting from `picture`. The picture entered, or a
// blank text when the user cancelled or closed the dialog. A picture must begin with "@"; one that
// does not is refused and the user goes on in the entry.
QString EnterPicture(const QString& picture);
