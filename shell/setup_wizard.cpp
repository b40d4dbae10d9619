// SetupWizard: the five pages a user walks through once before using the program — the date format,
// the label of the user's own field, the windows to open at start-up. "&Finish" writes them;
// "Cancel" ends the program, which is not to be used before they are chosen.
#include <tuple>

#include "platform/runtime/control.h"
#include "platform/runtime/help.h"
#include "platform/runtime/window.h"
#include "shell/preference_values.h"
#include "shell/shell.h"
#include "storage/settings.h"
#include "storage/wizard.h"

namespace {

// Each page's controls count up from the page's own number. The text lines share one run from 100,
// numbered in the order declare adds them across all pages.
enum Control {
  kSheet = 1,
  kWelcome = 10,
  kDate = 20,
  kDateList,
  kUdkPage = 30,
  kUdkPrompt,
  kUdk,
  kStartUpPage = 40,
  kAlbums,
  kSongs,
  kLabels,
  kPlaylists,
  kTips,
  kDone = 50,
  kBack = 90,
  kNext,
  kFinish,
  kCancel,
  kText = 100,  // + a line's place
};

// Holds the name of the date format that the list edits. The wizard fills it on opening and passes
// it to StoreDateFormat on "&Finish". It is separate from the one Preferences uses.
files::String<30> ChosenDateFormat;

// Adds one string control per text, 22 apart from `y`, and advances the caller's `number` so that
// the next page's lines go on where these stopped. For example, the Welcome page takes 100 to 104
// (its blank line included), and the Date page takes 105 and 106.
void lines(rt::Window& w, int tab, int& number, std::initializer_list<const char*> texts, int y = 44) {
  for (const char* t : texts) {
    w.add({.kind = rt::ControlKind::String,
           .number = kText + number++,
           .text = t,
           .rect = {24, y, 420, 20},
           .parent = tab});
    y += 22;
  }
}

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  using namespace Pref;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 468, 280}});
  for (const auto& [n, caption] : {std::pair{kWelcome, "Welcome"}, std::pair{kDate, "Date"},
                                   std::pair{kUdkPage, "User Defined Key Field"},
                                   std::pair{kStartUpPage, "Start Up"}, std::pair{kDone, "Done"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});
  int line = 0;
  lines(w, kWelcome, line,
        {"Welcome to Cantorix Pro 98!", "",
         "This wizard sets up the program for you in a few steps: how dates are",
         "shown, what to call a field of your own, and what to show when the",
         "program starts. You can change all of it later in File, Preferences."});
  lines(w, kDate, line,
        {"Your reports and screen can use a common date format for ",
         "release dates.   Please select a format:"});
  w.add({.kind = K::DropList, .number = kDateList, .rect = {24, 96, 240, 24}, .parent = kDate})
      .use(ChosenDateFormat);
  lines(w, kUdkPage, line,
        {"Each song has a field you can use for anything you like: a shelf, a",
         "box, a mood. Give it a name, and it is called so everywhere."});
  w.add({.kind = K::Prompt,
         .number = kUdkPrompt,
         .text = "User Defined Key Field:",
         .rect = {24, 102, 170, 22},
         .parent = kUdkPage});
  w.add(
       {.kind = K::Entry, .number = kUdk, .rect = {198, 100, 200, 24}, .picture = "@s20", .parent = kUdkPage})
      .use(UDKPrompt);
  lines(w, kStartUpPage, line,
        {"When you start Cantorix Pro 98, you can have information",
         "automatically displayed.  Which would you like to see?"});
  // The four start-up boxes stand 24 apart, and the tips box sits 32 below the last of them.
  for (const auto& [n, text, flag, y] :
       {std::tuple{kAlbums, "Albums", &SU_Albums, 96}, std::tuple{kSongs, "Songs", &SU_Songs, 120},
        std::tuple{kLabels, "Labels that you've created for cassettes and CDs", &SU_Labels, 144},
        std::tuple{kPlaylists, "Playlists", &SU_Playlists, 168},
        std::tuple{kTips, "Show tip at startup", &ShowTips, 200}})
    w.add({.kind = K::Check, .number = n, .text = text, .rect = {36, y, 400, 22}, .parent = kStartUpPage})
        .use(*flag);
  lines(w, kDone, line,
        {"That's it!  You are now ready to start using Cantorix Pro 98!", "",
         "You can change these choices at any time in File, Preferences.",
         "Your songs, albums and playlists are in the Browse menu."});
  // The buttons sit side by side from x 90, 96 apart, so "Cancel" at 378 ends at 468.
  const std::pair<int, const char*> buttons[] = {
      {kBack, "&Back"}, {kNext, "&Next"}, {kFinish, "&Finish"}, {kCancel, "Cancel"}};
  int x = 90;
  for (const auto& [n, text] : buttons) {
    w.add({.kind = K::Button, .number = n, .text = text, .rect = {x, 296, 90, 30}});
    x += 96;
  }
}

}  // namespace

void SetupWizard() {
  // The stored settings are read first, so that edits Preferences left in Pref before sending the
  // user here are dropped.
  LoadPreferences();
  const QString stored = Pref::DateFormat.str();
  // A blank stored format opens on "Year Only". With `blankAsks` false on "&Finish", keeping that
  // choice asks nothing about converting release dates.
  ChosenDateFormat = stored.isEmpty() ? QString("Year Only") : DateFormatName(stored);
  ReadStartUpFlags();
  rt::Window w(
      {.title = "Setup Wizard", .size = {480, 332}, .kind = rt::WindowKind::Dialog, .resizable = false});
  declare(w);
  w.control(kDateList)->setItems(DateFormatNames());
  w.open();
  rt::setHelpContext(w, "SetupWizard");
  // The five tabs, in the order the wizard steps through them, with its three stepping buttons.
  Wizard wizard(w, kSheet, {kWelcome, kDate, kUdkPage, kStartUpPage, kDone},
                {.next = kNext, .back = kBack, .finish = kFinish});
  wizard.start();
  bool finished = false;
  while (w.accept()) {
    const rt::Event& e = w.event();
    // Events the wizard takes are done with here. The callback it is given ignores its two numbers
    // and returns whether w.update() accepted the controls' values.
    if (wizard.handle(e, [&w](int, int) { return w.update(); })) continue;
    if (e.kind != rt::EventKind::Accepted) continue;
    // "Cancel" closes without writing, so `finished` stays false and the frame is told to close
    // down.
    if (e.control == kCancel) w.post(rt::EventKind::CloseWindow);
    // A refused update leaves the window open.
    if (e.control == kFinish && w.update()) {
      WritePreferences(false);
      // Set both in memory and in the settings file, so Preferences and the splash window see the
      // setup as finished without reloading.
      Pref::SetupWizardComplete = 1;
      WriteSetting("Settings", "SetupWizardComplete", "1");
      StoreDateFormat(ChosenDateFormat.str(), false);
      finished = true;
      w.post(rt::EventKind::CloseWindow);
    }
  }
  // Closed before the close-down is posted to the frame.
  w.close();
  // The program is not used before its setup is done: giving up ends it.
  if (!finished && FrameThread != 0) rt::post(FrameThread, {rt::EventKind::CloseDown});
}
