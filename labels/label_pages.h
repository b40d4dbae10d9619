// The pages the label form and the label wizard share: the label's texts on the "General" page and
// the four text pages ("Front Cover", "Back Cover", "Side A", "Side B"), each text with its "Select
// Font" button and shown in its favourite font, the text pages with the font's description, and
// the picture's name with "Select File" and a small view of the picture.
//
// The window declares the sheet, the tabs and the label type option; LabelPages declares its
// controls on those tabs (numbers from 200 on) and handles their events. The label type decides
// what shows: a CD its spine, title, picture and cover pages; a cassette its title, flap and side
// pages. The texts edit the LAB buffer; the Fonts file is open while the window is.
#pragma once

#include <QString>
#include <functional>

#include "platform/files/field.h"
#include "platform/runtime/window.h"

struct LabelPagesDecl {
  int typeOption = 0;  // the "&Label Type" option ("Cassette", "CD")
  int general = 0, frontCover = 0, backCover = 0, sideA = 0, sideB = 0;  // the tabs
  int generalTop = 40;  // where the general texts begin on their page
  // The line above each text page's text.
  QString frontHeading, backHeading, sideAHeading, sideBHeading;
};

class LabelPages {
 public:
  // Declares the controls.
  LabelPages(rt::Window& w, LabelPagesDecl decl);

  // After the window opened, and whenever the buffer took another label: the controls show what
  // the label's type calls for, its texts in their fonts, the fonts' descriptions and the picture.
  void refresh();
  // Its controls' events; true when the event was one of them.
  bool handle(const rt::Event& e);
  // Whether the label may be saved: one without a description would be missing from the list by
  // description, so the user is asked for one (`showGeneral` shows the general page, and the
  // cursor goes into the description).
  bool hasDescription(const std::function<void()>& showGeneral);

 private:
  void showType();
  void showFonts();
  void showPicture();
  void selectFont(files::Long& fontField);
  void selectFile();

  rt::Window& w_;
  LabelPagesDecl decl_;
};
