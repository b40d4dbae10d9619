// The frame of a browse window: what every browse does around its list when it opens and closes,
// written once.
//
//   BrowseWindow bw({.procedure = "BrowseSongs", .window = {...}, .files = {&Categories, &Media, &Cantorix},
//                    .list = kList, .format = kDesignedFormat, .sheet = kSheet, .tabs = {...},
//                    .tabSetting = "SongTab"});
//   if (!bw) return;                 // a file could not be opened (and that was reported)
//   declareControls(bw.window());
//   bw.open();
//   Browse& browse = bw.browse(Cantorix, tabs, buttons);
//   ... browse.start(); while (bw.window().accept()) ...
//
// Opening: the files through the open counts (before anything else), then open() shows the window
// with its minimum size, restores its position, gives the list its designed format with the
// "DateFormat" picture in every date column, or the layout the user saved, and shows the saved tab
// when "SaveLastTab" is set. Tabs are saved by their place among `tabs`, counted from 1.
//
// Closing (the destructor, on every way out): the browse and its view go, the files close, then
// the tab shown, the list's layout and the window's position are saved and the window closes.
#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/window.h"
#include "storage/browse.h"
#include "storage/file_scope.h"

// A button of the column down a browse window's side; a wider gap below it ends a group.
struct ColumnButton {
  int number = 0;
  QString text;
  QString tip;
  bool endsGroup = false;
  unsigned flags = 0;
};

// Adds `buttons` one below the other, the first at `first` (its place and size), `step` apart and
// `groupStep` after a button that ends a group.
void AddButtonColumn(rt::Window& w, const QRect& first, const std::vector<ColumnButton>& buttons,
                     int step = 34, int groupStep = 48);

class BrowseWindow {
 public:
  struct Decl {
    QString procedure;  // the section its position and layout are saved under
    rt::WindowDecl window;
    std::vector<files::File*> files;
    int list = 0;
    QString listName = "Browse";  // the list's name in the layout entries ("SRCF?" + name)
    QString layoutEntry;          // set: the layout lives under this entry alone, with no design kept
    QString format;               // the list's designed format
    QSize minimumSize;            // empty: the declared size
    int sheet = 0;                // 0: no tabs
    std::vector<int> tabs;        // the sheet's tabs in order
    QString tabSetting;           // entry of section "Settings" that keeps the tab shown; empty: none
    // False for a list whose shape its window keeps itself (list_shape.h): the list opens with the
    // designed format and nothing is saved as its layout.
    bool keepsLayout = true;
  };

  explicit BrowseWindow(Decl decl);
  ~BrowseWindow();
  BrowseWindow(const BrowseWindow&) = delete;
  BrowseWindow& operator=(const BrowseWindow&) = delete;

  explicit operator bool() const { return bool(*files_); }
  rt::Window& window() { return window_; }
  rt::ListBox& list() const;

  void open();
  // The browse of the list; made once, after open().
  Browse& browse(files::File& file, std::vector<BrowseTab> tabs, BrowseButtons buttons);

 private:
  // The place of the tab shown among `tabs`, from 1; 0 when the browse keeps no tab.
  int shownTab() const;
  // The list's layout as saved (or the design), and saving it, where the declaration keeps it.
  QString restoredFormat(const QString& designed) const;
  void saveFormat(const QString& format) const;

  Decl decl_;
  std::optional<FileScope> files_;
  rt::Window window_;
  std::unique_ptr<Browse> browse_;
  bool opened_ = false;
};
