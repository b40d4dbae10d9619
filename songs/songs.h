// The songs subsystem's procedures.
//
// BrowseSongs, and XploreSongs in its place when the user chose the explorer interface, run on a
// thread of their own, started from the frame. The others follow the request
// and response convention (storage/requests.h): BrowseCategories and BrowseMedia are maintenance
// windows, or selection lists when called with the request 4; UpdateSong, UpdateCategories and
// UpdateMedia are the forms of one record, called on their caller's thread.
#pragma once

void BrowseSongs();
void XploreSongs();
void UpdateSong();
void BrowseCategories();
void BrowseMedia();
void UpdateCategories();
void UpdateMedia();
