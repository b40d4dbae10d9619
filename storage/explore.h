// An explore view: a browse whose list the user shapes himself. A click on a column header orders
// the list by that column (again: the other way round), "View &Properties" opens the formatter
// (FormatListbox) on the list's shape, and the shape is saved when the window closes and restored
// when it opens again (list_shape.h). Everything else is the browse's.
//
//   BrowseWindow bw({..., .format = QString(), .keepsLayout = false});
//   bw.open();
//   Browse& browse = bw.browse(Cantorix, {{0, &Cantorix.SongsByArtist}}, buttons);
//   Explore explore(bw, browse, Cantorix, {.procedure = "XploreSongs", .suffix = "?Browse", ...});
//   browse.start();
//   while (w.accept()) { if (explore.handle(e) || browse.handle(e)) continue; ... }
//
// Ordering: a column is ordered by its field — text without regard to letter case, numbers, dates
// and times by their value — ascending or descending; equal values follow a key of the file led by
// that field, when the file has one that holds every record, and the order they were added in
// otherwise. The ordered column's header starts with ">" (ascending) or "<" (descending).
//
// Declare the Explore after the BrowseWindow and the Browse: it saves the shape as it goes, while
// both still stand.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/files/key.h"
#include "platform/runtime/event.h"
#include "storage/list_shape.h"

class Browse;
class BrowseWindow;
namespace files {
class File;
}
namespace rt {
class Window;
}

// The controls every explore view has: its list, a column of buttons and the locator.
struct ExploreControls {
  struct Button {
    int number;
    const char* text;
    const char* tip = "";
    bool gapAfter = false;  // a gap before the next button
  };
  int list = 0;
  QRect listRect;
  std::vector<Button> buttons;
  QRect firstButton;  // the others follow it downward
  int locatorPrompt = 0, locator = 0;
  QPoint locatorAt;
};
void DeclareExploreControls(rt::Window& window, const ExploreControls& controls);

class Explore {
 public:
  struct Decl {
    QString procedure;  // the section the shape is saved under
    QString suffix;     // the list's suffix of the saved entries ("?Browse")
    int list = 0;
    int properties = 0;  // the "View &Properties" button
    std::vector<ListColumnDesign> columns;
  };

  // Gives the list its shape (the saved one, or the design) and orders it by the saved column.
  Explore(BrowseWindow& window, Browse& browse, files::File& file, Decl decl);
  ~Explore();
  Explore(const Explore&) = delete;
  Explore& operator=(const Explore&) = delete;

  // Header clicks and "View &Properties"; true when the event was the view's.
  bool handle(const rt::Event& e);

 private:
  void headerClicked(int column);
  // The list takes the shape, and the browse shows the shown columns' values.
  void shapeChanged();
  void order(ColumnDefinition& column, bool descending);
  files::Key& orderOf(int qnos);

  BrowseWindow& window_;
  Browse& browse_;
  files::File& file_;
  Decl decl_;
  ListShape shape_;
  std::map<int, std::unique_ptr<files::Key>> orders_;  // by column, those no key of the file serves
  int sorted_ = -1;                                    // the ordered column's number
  bool descending_ = false;
};
