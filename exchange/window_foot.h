// The foot the import and export windows share: "&OK", "&Cancel" and "Help" (the help on the window).
#pragma once

#include <QString>
#include <functional>

namespace rt {
class Window;
}

// The buttons' numbers among the window's controls.
enum WindowFootButton : int { kFootOk = 101, kFootCancel, kFootHelp };

// Adds the three buttons in a row that ends at `right`, `y` from the top.
void AddWindowFoot(rt::Window& w, int right, int y);

// Handles a press of a foot button (a press of any other control is left alone). "&OK" with nothing chosen
// says "You must select one or more fields to <work>." under "No Fields Selected for <Work>!" and puts the
// cursor in `refusedFocus`; otherwise it runs `run` and closes the window. "&Cancel" closes it.
void WindowFootPressed(rt::Window& w, int control, bool nothingChosen, const QString& work, int refusedFocus,
                       const std::function<void()>& run);
