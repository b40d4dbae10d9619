// The label type option ("&Label Type": "Cassette", "CD") that the label form and the label wizard
// both show.
#pragma once

#include "platform/runtime/window.h"

// Declares the option `number` with its two radios (numbers `number` + 1 and + 2) on `tab`.
void DeclareLabelType(rt::Window& w, int number, int tab, QPoint at);
