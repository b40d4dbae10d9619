// The media and category boxes of the windows that edit an album: what they offer and what they
// accept. The media must be one of the Media file's names (taken as the list spells it); the
// category is blank (none) or one of the categories, by name in any letter case.
#pragma once

#include "platform/files/field.h"
#include "platform/runtime/window.h"
#include "songs/lookup_lists.h"

struct AlbumFieldControls {
  int media = 0, category = 0;
};

class AlbumFields {
 public:
  // The boxes get the lists' names; `categoryName` is the category box's variable. A blank media
  // takes the first name.
  AlbumFields(rt::Window& w, const LookupLists& lists, AlbumFieldControls controls,
              files::Field& categoryName);

  // The category box shows the album's category.
  void showCategory();
  // False (after a message, the cursor in the box) when the box holds what the album cannot take.
  bool acceptMedia();
  bool acceptCategory();
  // Checks a box the user has just left; true when the event was one of the two boxes'.
  bool handle(const rt::Event& e);

 private:
  rt::Window& window_;
  const LookupLists& lists_;
  AlbumFieldControls controls_;
  files::Field& categoryName_;
};
