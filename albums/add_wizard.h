// The track forms of the add wizards (AddSingleArtist, AddCompilation in albums.h), called on the
// wizard's thread with the request insert, change or delete and the row in the `AddWizard` buffer.
// An insert numbers its row within the wizard whose number `ThreadInstance` holds. They answer with
// the response, and leave "OK" as the last button when closed with "&Ok".
#pragma once

// For an album by one artist: title, time and track number.
void UpdateAddWizardNoArtist();
// For a compilation: the track's artist besides.
void UpdateAddWizard();
