// FormatListbox: the formatter of a list the user shapes ("Format Listbox..."). It shows the list's
// shown and hidden columns; moves, shows and hides columns; edits the highlighted column's header,
// offsets, justifications, width and flags and the whole list's place, size, line height, font and
// scroll bars; and "&Default" brings the design back. Every change goes into `shape` at once and
// `changed` is called so that the list takes it; "&Close" returns. Runs on the caller's thread.
#pragma once

#include <functional>

class ListShape;

void FormatListbox(ListShape& shape, const std::function<void()>& changed);
