// What the two lists of the albums have in common, the albums browse and the albums explore view:
// the buttons and popup items — add, copy, change and delete through the album form, the label and
// CD insert of the highlighted album, the report — and the title. Both windows pass their Accepted
// events to AlbumBrowseButtons::press().
#pragma once

#include <QString>
#include <functional>

class Browse;

class AlbumBrowseButtons {
 public:
  // The browse's own buttons, with "Cop&y" and the popup's "Create Label..." and "Quick CD Insert";
  // `primeInsert` fills a new album's fields from the list's range before the form opens (may be
  // empty).
  AlbumBrowseButtons(Browse& browse, int copy, int createLabel, int quickCdInsert,
                     std::function<void()> primeInsert = {});
  // Acts on the button or popup item `control`; false when it is none of these.
  bool press(int control);

 private:
  Browse& browse_;
  int copy_, createLabel_, quickCdInsert_;
  std::function<void()> primeInsert_;
};

// "Albums - " + the number of albums + " entries".
QString AlbumsTitle();
