// The runtime's help service: the program's current help file and the help window that shows it.
//
// The program registers its help file by name (setHelpFile, as at start-up); what the name stands for is
// described in help_document.h. The help window is one for the whole program, a top-level window beside
// the frame, opened on the contents, on the search, on a window's topic, or on the runtime's own topic
// about the help window itself; asked again, the same window comes back up. It belongs to no program
// thread, so these calls return at once, from a program thread or from the event loop alike.
//
// F1 pressed in any window opens the help on the topic of that window's help context (the name of its
// procedure, given with setHelpContext), or on the contents when the document has no such topic. A
// current help file with no document behind it is told in a message box of the help service's own, and
// nothing else happens.
#pragma once

#include <QString>

namespace rt {

class Window;

// Makes `name` the current help file; the first call also makes F1 the help key everywhere. A window
// already showing another document shows the new one when next asked.
void setHelpFile(const QString& name);
QString helpFile();

// "&Contents", "&Search for Help On..." and "&How to Use Help".
void showHelpContents();
void showHelpSearch();
void showHelpOnHelp();
// The topic for a help context, else the contents.
void showHelpFor(const QString& context);

// The help context of an open window: what its F1 and its own "Help" button show.
void setHelpContext(Window& window, const QString& context);
QString helpContext(const Window& window);

}  // namespace rt
