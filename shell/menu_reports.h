// The reports of the frame's Reports menu: the list reports and the CD binder pages.
#pragma once

// Starts the report of a Reports menu command on a thread of its own; false when the command is not
// one of them.
bool StartMenuReport(int command);
