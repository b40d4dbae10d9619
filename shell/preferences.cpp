// Preferences: the user's settings on six tabs, written to the settings file on "&OK" and read back
// from it on "Cancel"; the housekeeping buttons start the album processes and the File Manager.
#include <tuple>

#include "albums/albums.h"
#include "exchange/exchange.h"
#include "platform/runtime/control.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/help.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "shell/preference_values.h"
#include "shell/shell.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

// Each tab's controls are numbered up from the tab's own number (General 10, Start Up 30, Adding
// 50, Labels 70, Housekeeping 90, Logo 110), the buttons from 120 and the delimiter radios from
// 130. A member without a value counts on from the one before it, so a block must end below the
// next base. For example, Start Up runs from 30 to 39 (kLastTab), and Adding begins at 50.
enum Control {
  kSheet = 1,
  kGeneral = 10,
  kInterface,
  kStandard,
  kExplorer,
  kDatePrompt,
  kDateList,
  kPrompts,
  kUdkPrompt,
  kUdk,
  kNotesPrompt,
  kNotes,
  kStartUp = 30,
  kShowGroup,
  kShowAlbums,
  kShowSongs,
  kShowLabels,
  kShowPlaylists,
  kTipsGroup,
  kShowTips,
  kLastTab,
  kAdding = 50,
  kAddMode,
  kNormal,
  kCompilation,
  kSingleArtist,
  kAsk,
  kWizardCompilation,
  kAutoAdd,
  kLabels = 70,
  kLabelOrder,
  kArtistTitle,
  kTitleArtist,
  kDelimiters,
  kAlternateCassette = 89,
  kHousekeeping = 90,
  kWarning1,
  kWarning2,
  kCreateAlbums,
  kTestLinks,
  kFileManager,
  kLogMci,
  kLogo = 110,
  kLogoPrompt,
  kLogoName,
  kLogoBrowse,
  kOk = 120,
  kCancel,
  kSetupWizard,
  // Radio i of kDelimiterChoices gets 130 + i, so the six choices take 130 to 135.
  kDelimiter = 130,  // + the delimiter's place
};

// A choice's place here sets both its control number and its cell in the three-column grid that
// declare lays out.
const char* const kDelimiterChoices[] = {".", "]", ">", ")", "*", "}"};

// Holds the name of the date format that the drop list edits, rather than the stored picture.
// Preferences fills it from the stored picture on opening and hands it to StoreDateFormat on
// "&OK". It is separate from the one the Setup Wizard uses.
files::String<30> ChosenDateFormat;

// Adds an Option bound to `value`, with its radios as the option's children stacked in one column.
// The first radio sits 22 below the option's top, each next one 24 lower, inset 12 on either side.
// For Interface at y 44, "Standard" lands at 66 and "Explorer" at 90.
void option(rt::Window& w, int number, int tab, const char* text, QRect rect, files::Field& value,
            std::initializer_list<std::pair<int, const char*>> radios) {
  using K = rt::ControlKind;
  w.add({.kind = K::Option, .number = number, .text = text, .rect = rect, .parent = tab}).use(value);
  int y = rect.y() + 22;
  for (const auto& [n, caption] : radios) {
    w.add({.kind = K::Radio,
           .number = n,
           .text = caption,
           .rect = {rect.x() + 12, y, rect.width() - 24, 22},
           .parent = number});
    y += 24;
  }
}

// `parent` is either a tab or a group on one.
void check(rt::Window& w, int number, int parent, const char* text, QRect rect, files::Field& value) {
  w.add({.kind = rt::ControlKind::Check, .number = number, .text = text, .rect = rect, .parent = parent})
      .use(value);
}

// Declares every control of the six tabs and the three buttons below the sheet. A control lies on
// the tab or group whose number its `parent` names.
void declare(rt::Window& w) {
  using K = rt::ControlKind;
  using namespace Pref;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 468, 300}});
  for (const auto& [n, caption] :
       {std::pair{kGeneral, "General"}, std::pair{kStartUp, "Start Up"}, std::pair{kAdding, "Adding"},
        std::pair{kLabels, "Labels"}, std::pair{kHousekeeping, "Housekeeping"}, std::pair{kLogo, "Logo"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});

  option(w, kInterface, kGeneral, "Interface", {20, 44, 200, 76}, Interface,
         {{kStandard, "Standard"}, {kExplorer, "Explorer"}});
  w.add({.kind = K::Prompt,
         .number = kDatePrompt,
         .text = "Date Format:",
         .rect = {236, 48, 84, 22},
         .parent = kGeneral});
  w.add({.kind = K::DropList, .number = kDateList, .rect = {322, 46, 140, 24}, .parent = kGeneral})
      .use(ChosenDateFormat);
  w.add({.kind = K::Group,
         .number = kPrompts,
         .text = "Prompts (Field Labels)",
         .rect = {20, 136, 430, 90},
         .parent = kGeneral});
  w.add({.kind = K::Prompt,
         .number = kUdkPrompt,
         .text = "User Defined Key Field:",
         .rect = {32, 162, 170, 22},
         .parent = kPrompts});
  w.add(
       {.kind = K::Entry, .number = kUdk, .rect = {206, 160, 200, 24}, .picture = "@s20", .parent = kPrompts})
      .use(UDKPrompt);
  w.add({.kind = K::Prompt,
         .number = kNotesPrompt,
         .text = "Notes Field (on DJ Log):",
         .rect = {32, 192, 170, 22},
         .parent = kPrompts});
  w.add({.kind = K::Entry,
         .number = kNotes,
         .rect = {206, 190, 200, 24},
         .picture = "@s20",
         .parent = kPrompts})
      .use(NotesLabel);

  w.add({.kind = K::Group,
         .number = kShowGroup,
         .text = "Show At Start Up",
         .rect = {20, 44, 200, 130},
         .parent = kStartUp});
  // Each row holds the flag's address, which is dereferenced for check. The boxes stand 26 apart
  // inside the group, from 68 to 146.
  for (const auto& [n, text, flag, y] :
       {std::tuple{kShowAlbums, "Albums", &SU_Albums, 68}, std::tuple{kShowSongs, "Songs", &SU_Songs, 94},
        std::tuple{kShowLabels, "Labels", &SU_Labels, 120},
        std::tuple{kShowPlaylists, "Playlists", &SU_Playlists, 146}})
    check(w, n, kShowGroup, text, {32, y, 170, 22}, *flag);
  w.add({.kind = K::Group,
         .number = kTipsGroup,
         .text = "Tips",
         .rect = {240, 44, 210, 60},
         .parent = kStartUp});
  check(w, kShowTips, kTipsGroup, "Show tip at startup", {252, 68, 190, 22}, ShowTips);
  check(w, kLastTab, kStartUp, "At start up, select last order tab used", {20, 190, 400, 22}, SaveLastTab);

  option(w, kAddMode, kAdding, "Add Mode", {20, 44, 200, 120}, AddMode,
         {{kNormal, "Normal"},
          {kCompilation, "Compilation"},
          {kSingleArtist, "Single Artist"},
          {kAsk, "Ask Each Time"}});
  check(w, kWizardCompilation, kAdding, "When adding from CD Player, use Add Compilation Wizard",
        {20, 180, 430, 22}, DefaultWizardCompilation);
  check(w, kAutoAdd, kAdding, "Automatically Add Album Information to Album Database", {20, 206, 430, 22},
        AutoAddToAlbums);

  option(w, kLabelOrder, kLabels, "Label Wizard Order", {20, 44, 200, 76}, LabelArtistTitleOrder,
         {{kArtistTitle, "Artist - Title"}, {kTitleArtist, "Title - Artist"}});
  // Declared directly rather than through option, so that the loop below can lay its radios out on
  // a grid instead of option's single column.
  w.add({.kind = K::Option,
         .number = kDelimiters,
         .text = "Track #/Song Delimiter",
         .rect = {240, 44, 210, 100},
         .parent = kLabels})
      .use(GLO::Delimiter);
  // Three radios to a row, 64 apart across and 28 down. For example, "*" at place 4 lands at x 252
  // + 64 = 316, y 68 + 28 = 96.
  for (int i = 0; i < int(std::size(kDelimiterChoices)); ++i)
    w.add({.kind = K::Radio,
           .number = kDelimiter + i,
           .text = kDelimiterChoices[i],
           .rect = {252 + (i % 3) * 64, 68 + (i / 3) * 28, 56, 22},
           .parent = kDelimiters});
  check(w, kAlternateCassette, kLabels, "Use Alternate Cassette Format", {20, 160, 300, 22}, AltCasFmt);

  w.add({.kind = K::String,
         .number = kWarning1,
         .text = "These functions should only be used to correct known problems",
         .rect = {20, 44, 440, 20},
         .parent = kHousekeeping});
  w.add({.kind = K::String,
         .number = kWarning2,
         .text = "in earlier versions.  They can cause damage if used improperly..",
         .rect = {20, 64, 440, 20},
         .parent = kHousekeeping});
  // The housekeeping buttons stand 34 apart from 96 (96, 130, 164). The last one ends at 192,
  // above the log check box at 206.
  int y = 96;
  for (const auto& [n, text] : {std::pair{kCreateAlbums, "Create Album Database from Cantorix Database"},
                                std::pair{kTestLinks, "Test Album Database Link Integrity"},
                                std::pair{kFileManager, "File Manager"}}) {
    w.add({.kind = K::Button, .number = n, .text = text, .rect = {20, y, 320, 28}, .parent = kHousekeeping});
    y += 34;
  }
  check(w, kLogMci, kHousekeeping, "Log MCI traffic (Warning:  The log will be large!)", {20, 206, 430, 22},
        UseLog);

  w.add({.kind = K::Prompt,
         .number = kLogoPrompt,
         .text = "Logo to appear on selected reports:",
         .rect = {20, 48, 300, 22},
         .parent = kLogo});
  w.add({.kind = K::Entry,
         .number = kLogoName,
         .rect = {20, 72, 340, 24},
         .picture = "@s255",
         .parent = kLogo})
      .use(Logo);
  w.add({.kind = K::Button,
         .number = kLogoBrowse,
         .text = "&Browse",
         .rect = {368, 70, 80, 28},
         .parent = kLogo});

  w.add({.kind = K::Button, .number = kSetupWizard, .text = "Use Setup Wi&zard", .rect = {6, 316, 140, 30}});
  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {288, 316, 90, 30}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {384, 316, 90, 30}});
}

// A housekeeping process runs only after the user has read what it does.
void housekeeping(const char* question, void (*process)()) {
  // Any answer but Yes leaves the process unrun.
  if (rt::message(question, "Housekeeping", rt::Icon::Question, rt::kYesNo) == rt::kYes) process();
}

}  // namespace

void Preferences() {
  // Until the first-run setup is finished, Preferences opens the wizard in its place.
  if (Pref::SetupWizardComplete == 0) {
    SetupWizard();
    return;
  }
  // The name the list opens with, kept so that "&OK" can tell whether the choice changed. A stored
  // picture that no format has gives an empty name.
  const QString openedWith = DateFormatName(Pref::DateFormat.str());
  ChosenDateFormat = openedWith;
  // The start-up check boxes are bound to these flags, so the flags are read from the file before
  // the window opens.
  ReadStartUpFlags();
  rt::Window w(
      {.title = "Preferences", .size = {480, 352}, .kind = rt::WindowKind::Dialog, .resizable = false});
  declare(w);
  w.control(kDateList)->setItems(DateFormatNames());
  w.control(kLogo)->setHidden(true);
  w.open();
  rt::setHelpContext(w, "Preferences");
  // `reload` stays true unless "&OK" succeeds, so every other way out reads the stored settings
  // back over whatever the controls wrote into Pref. `setupWizard` sends the user on to the wizard
  // once this window has closed.
  bool reload = true, setupWizard = false;
  while (w.accept()) {
    const rt::Event& e = w.event();
    // Only Accepted events act here; everything else is left to the window.
    if (e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kCreateAlbums:
        housekeeping(
            "This function will create the album database based on information in your main Cantorix Pro "
            "database.  "
            "It may take some time to complete.  This should only be required if you are upgrading from "
            "version 1.1.  "
            "Are you sure you wish to continue?",
            CreateAlbumDatabase);
        break;
      case kTestLinks:
        housekeeping(
            "This function will test (and fix where possible) the links between the album database and your "
            "main "
            "Cantorix Pro database.  It may take some time to complete.  This should only be required if you "
            "are "
            "upgrading from version 1.1.  Are you sure you wish to continue?",
            TestAlbumLinkIntegrity);
        break;
      case kFileManager:
        FileManager();
        break;
      case kLogoBrowse:
        // An empty answer means no file was chosen and keeps the logo as it was. Otherwise the
        // entry is redrawn to show the new name.
        if (const QString chosen = rt::askOpenFile("Choose a File", "All Files|*.*", Pref::Logo.str());
            !chosen.isEmpty()) {
          Pref::Logo = chosen;
          w.control(kLogoName)->display();
        }
        break;
      // The wizard is not started here but after the window has closed. It loads the settings
      // itself, so no reload is needed.
      case kSetupWizard:
        setupWizard = true;
        w.post(rt::EventKind::CloseWindow);
        break;
      case kCancel:
        w.post(rt::EventKind::CloseWindow);
        break;
      case kOk:
        // When the window's update refuses a value, nothing is written and the window stays open.
        if (!w.update()) break;
        reload = false;
        WritePreferences(true);
        // Names are compared, not pictures. So a picture that no format has (opened as an empty
        // name) counts as changed once any format is chosen.
        if (ChosenDateFormat.str() != openedWith)
          rt::message(
              "Date format changes will not affect currently open windows.  You can close and re-open "
              "windows, "
              "or exit and restart Cantorix Pro to view information using the new date format.",
              "Information", rt::Icon::Information);
        // Runs after the other settings are written. `true` makes a blank stored format count as a
        // different one, so choosing "Year Only" from blank offers the year conversion.
        StoreDateFormat(ChosenDateFormat.str(), true);
        w.post(rt::EventKind::CloseWindow);
        break;
      default:
        break;
    }
  }
  w.close();
  // The wizard reads every setting afresh itself; "Cancel" (or closing the window) gives back the stored
  // ones.
  if (setupWizard)
    SetupWizard();
  else if (reload)
    LoadPreferences();
}
