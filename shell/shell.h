// The application shell: the program's entry, its main frame and the frame's program-wide state.
//
// ProgramMain() is the whole program: it runs the start-up sequence and the frame, and returns when
// the frame has closed. It runs on a program thread of its own (see rt::start).
#pragma once

#include <QString>

#include "storage/program_identity.h"

// The name of the program's desktop entry, AppStream component and icon; the desktop links windows
// to the entry (and its icon) by it.
inline constexpr const char* kDesktopId = "org.kvx98.cantorix";

// Program-wide state the frame establishes.
extern QString VersionText;  // "1.8i" once the frame has opened
// The thread the frame runs on, so that other threads can post it commands; 0 while no frame runs.
extern int FrameThread;
// The frame's command numbers of the windows that can open at start-up, recorded with FrameThread.
struct FrameCommandNumbers {
  int songs = 0;
  int albums = 0;
  int playlists = 0;
  int labels = 0;
};
extern FrameCommandNumbers FrameCommands;

// Names the program to Qt and sets how the application ends; main() calls it before anything else.
void SetUpApplication();
void ProgramMain();
// Start-up's hand-over to the query-wizard pack: the store's name and open, and the wizard's texts.
void HandQueryWizardItsTexts();
// The main frame's procedure (window position section "Main").
void Main();
// The start-up splash window; on closing it posts the frame the windows chosen to open at start-up.
void SplashWindow();
void AboutBox();
// The user's settings (File › Preferences), on the frame's thread; the Setup Wizard instead while it
// has not been finished.
void Preferences();
// The first-run setup; giving it up ends the program.
void SetupWizard();
// The tip of the day (Help › Tips, and at start-up while "ShowTips" is on); in the maintenance mode
// ("DbgMode") the tips file's own form and browse.
void TipOfTheDay();
void UpdateKVXTips();
void BrowseKVXTips();

// The default media formats, in the order a new `Media` file receives them.
extern const char* const kDefaultMedia[12];
// Gives an empty, open `Media` file the default media formats.
void FillDefaultMedia();
