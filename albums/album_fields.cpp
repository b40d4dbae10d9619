/*
 * Keeps an album window's media and category boxes in step with ALB. The constructor fills both
 * lists and shows the category, and handle() passes Accepted events on either box to its check.
 * Each check maps the typed text to a list entry or reports a field error and puts the cursor back
 * in the box.
 */
#include "albums/album_fields.h"

#include "platform/runtime/control.h"
#include "storage/messages.h"
#include "storage/records.h"

AlbumFields::AlbumFields(rt::Window& w, const LookupLists& lists, AlbumFieldControls controls,
                         files::Field& categoryName)
    : window_(w), lists_(lists), controls_(controls), categoryName_(categoryName) {
  window_.control(controls_.media)->setItems(lists_.media);
  // With no media names at all, the media is cleared; otherwise a blank one takes the first name.
  if (lists_.media.isEmpty())
    ALB.Media = QString();
  else if (ALB.Media.isBlank())
    ALB.Media = lists_.media.first();
  window_.control(controls_.category)->setItems(lists_.categoryNames());
  showCategory();
}

void AlbumFields::showCategory() {
  // The category box's variable gets the name for ALB.CategoryID, and the control is redrawn to
  // show it.
  categoryName_.setValue(lists_.nameOf(ALB.CategoryID));
  window_.control(controls_.category)->display();
}

bool AlbumFields::handle(const rt::Event& e) {
  if (e.kind != rt::EventKind::Accepted) return false;
  if (e.control == controls_.media) {
    acceptMedia();
    return true;
  }
  if (e.control == controls_.category) {
    acceptCategory();
    return true;
  }
  return false;
}

bool AlbumFields::acceptMedia() {
  if (const std::optional<QString> known = lists_.mediaNamed(ALB.Media.str())) {
    ALB.Media = *known;
    window_.control(controls_.media)->display();
    return true;
  }
  StandardMessage(msg::kFieldContentsError, {.file = "Media", .field = "Media"});
  window_.control(controls_.media)->setFocus();
  return false;
}

bool AlbumFields::acceptCategory() {
  // A blank name means no category, stored as ID 0.
  if (categoryName_.isBlank()) {
    ALB.CategoryID = 0;
    return true;
  }
  // A name the lists recognise sets the ID, and showCategory then redraws the box from that ID.
  if (const std::optional<qint64> id = lists_.categoryNamed(categoryName_.value().toString())) {
    ALB.CategoryID = *id;
    showCategory();
    return true;
  }
  StandardMessage(msg::kFieldContentsError, {.file = "Categories", .field = "Category"});
  window_.control(controls_.category)->setFocus();
  return false;
}
