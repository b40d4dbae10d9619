// The label layouts: a CD tray card and front cover, and the cassette card in its standard and its
// alternative arrangement, each one detail band printed once, one label to a page.
//
// A layout is made for the label in the LAB buffer: its fields read the label's texts when the band
// is printed, and its fonts, justification and picture are the label's as it stands when the layout
// is made (favourite fonts looked up in the Fonts file, which the caller keeps open). Positions are
// in thousandths of an inch from the top left corner of the label area; the layouts' own font is
// Arial.
#pragma once

#include "platform/report/layout.h"

// The picture position a CD label gets when it names none, and the one older labels were given.
inline constexpr int kPictureX = 6792, kPictureY = 8052;
inline constexpr int kOlderPictureX = 3771, kOlderPictureY = 8438;

// Whether the label in the buffer is a cassette's ("Cassette"); any other is a CD's.
bool IsCassetteLabel();

// Gives the label in the buffer the default picture position where it has none (0); with
// `olderToo`, also where it has the older defaults.
void ApplyPictureDefaults(bool olderToo);

report::Layout CdLabelLayout();
report::Layout CassetteLabelLayout(bool alternative);
// The layout the label in the buffer prints in: by its type, and for a cassette by the
// "AltCasFmt" setting as the settings file holds it now.
report::Layout LabelLayout();
