/*
 * Frames a browse window's list: the constructor opens the declared files through a FileScope,
 * open() shows the window and gives it its minimum size, saved position, list format and saved
 * tab, and the destructor undoes this only after open() ran. The tab and format are read before
 * the browse and files are released, then written with the position once the files are closed.
 */
#include "storage/browse_window.h"

#include <algorithm>

#include "platform/runtime/list_box.h"
#include "platform/runtime/list_format.h"
#include "storage/settings.h"
#include "storage/window_layout.h"

void AddButtonColumn(rt::Window& w, const QRect& first, const std::vector<ColumnButton>& buttons, int step,
                     int groupStep) {
  QRect place = first;
  for (const ColumnButton& b : buttons) {
    w.add({.kind = rt::ControlKind::Button,
           .number = b.number,
           .text = b.text,
           .rect = place,
           .tip = b.tip,
           .flags = b.flags});
    // A group's wider gap goes below the button that ends it: with `first` at y 10, step 34 and
    // groupStep 48, a second button that ends a group sits at 44 and the third at 92.
    place.translate(0, b.endsGroup ? groupStep : step);
  }
}

BrowseWindow::BrowseWindow(Decl decl) : decl_(std::move(decl)), window_(decl_.window) {
  files_.emplace(decl_.files);
}

BrowseWindow::~BrowseWindow() {
  if (!opened_) return;  // the files close with the scope
  // Read while the browse and its view still exist; the settings are written only after both are
  // gone.
  const int tab = shownTab();
  const QString format = list().format();
  browse_.reset();  // its view reads the files
  files_.reset();
  // A tab of 0 means the window keeps no tab, so nothing is written.
  if (tab) WriteSetting("Settings", decl_.tabSetting, QString::number(tab));
  if (decl_.keepsLayout) saveFormat(format);
  SaveWindowPosition(window_, decl_.procedure);
  window_.close();
}

rt::ListBox& BrowseWindow::list() const {
  return *window_.control(decl_.list)->list();
}

void BrowseWindow::open() {
  window_.open();
  opened_ = true;
  if (!decl_.minimumSize.isEmpty()) window_.setMinimumSize(decl_.minimumSize);
  RestoreWindowPosition(window_, decl_.procedure);
  const QString designed = rt::replaceDatePictures(decl_.format, Pref::DateFormat.str());
  list().setFormat(restoredFormat(designed));
  const int shown = shownTab();
  if (!shown) return;
  const qint64 saved = ReadSettingNumber("Settings", decl_.tabSetting, QString::number(shown));
  // A saved place outside 1..tabs.size() is ignored: a setting of 3 with two tabs leaves the sheet
  // on its own tab.
  if (Pref::SaveLastTab && saved >= 1 && saved <= qint64(decl_.tabs.size()))
    window_.control(decl_.sheet)->selectTab(decl_.tabs[saved - 1]);
}

QString BrowseWindow::restoredFormat(const QString& designed) const {
  if (!decl_.keepsLayout) return designed;
  if (!decl_.layoutEntry.isEmpty())
    return RestoreListLayoutEntry(decl_.procedure, decl_.layoutEntry, designed);
  return RestoreListLayout(decl_.procedure, decl_.listName, designed);
}

void BrowseWindow::saveFormat(const QString& format) const {
  if (decl_.layoutEntry.isEmpty())
    SaveListLayout(decl_.procedure, decl_.listName, format);
  else
    SaveListLayoutEntry(decl_.procedure, decl_.layoutEntry, format);
}

int BrowseWindow::shownTab() const {
  if (decl_.tabSetting.isEmpty() || !decl_.sheet) return 0;
  const auto place =
      std::find(decl_.tabs.begin(), decl_.tabs.end(), window_.control(decl_.sheet)->currentTab());
  // Counted from 1: a current tab equal to tabs[1] gives 2, a tab not among `tabs` gives 0.
  return place == decl_.tabs.end() ? 0 : int(place - decl_.tabs.begin()) + 1;
}

Browse& BrowseWindow::browse(files::File& file, std::vector<BrowseTab> tabs, BrowseButtons buttons) {
  browse_ = std::make_unique<Browse>(window_, decl_.list, decl_.sheet, file, std::move(tabs), buttons);
  return *browse_;
}
