// The program's own pictures, drawn in code and registered under the names windows use for them
// ("kvx98nte.gif" the frame logo, "kvx98-3.gif" the splash picture, the toolbar icons), and the
// program's icon.
#pragma once

class QIcon;
class QPainter;

// Registers the pictures and makes the program's icon the icon of every window.
void RegisterArtwork();

// The program's icon on a square of `size` pixels from the painter's origin. The window icon and
// the icon files the desktop shows (packaging/export_icons.cpp) are both drawn by it.
void DrawProgramIcon(QPainter& p, int size);
// The program's icon at the sizes window decorations and task bars ask for.
QIcon ProgramIcon();
