// The list reports of the frame's Reports menu.
#pragma once

// Starts the report of a Reports menu command on a thread of its own; false when the command is not
// one of them.
bool StartMenuReport(int command);
