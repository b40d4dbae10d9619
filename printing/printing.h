// The printing subsystem's procedures and the report criteria every list report shares.
//
// The list reports take no arguments. The frame's Reports menu and the songs browse start them on a
// thread of their own; the albums and playlists browses call theirs on their own thread and wait.
// A brief twin is called by its full report when the user chose the "Brief" style. The reports by
// category first let the user pick the category; ReportAlbumSongs prints the album in the Album
// buffer, the playlist reports the playlist in the PlaylistMaster buffer. Each leaves its response
// (completed or cancelled) in GlobalResponse.
//
// The report criteria are program-wide: each report's criteria window edits them and the next one
// opens with the choices made last. They start as a report run expects them the first time:
// standard style, preview, no custom font, all records, no selection text.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/files/field.h"

extern files::String<10> ReportStyle;      // "Standard" or "Brief"
extern files::Byte ReportPreview;          // preview on screen instead of printing
extern files::Byte ReportCustomFont;       // ask for a font of the user's own before printing
extern files::String<8> SelectedOrAll;     // "All" or "Selected"
extern files::String<30> ReportSelection;  // what a printed record's key field must start with

// "Report Criteria": edits the criteria; the response completed (OK) or cancelled. `noun` names the
// report's key field in the plural ("artists").
int ReportCriteria(const QString& noun);

// The previewer on a run's pages, opening on the reduced pages; the response completed when the
// user asked to print them, cancelled otherwise.
int PreviewPages(const QStringList& pages);

void ReportSongsByArtist();
void ReportSongsByArtistBrief();
void ReportSongsByTitle();
void ReportSongsByTitleBrief();
void ReportSongsByAlbum();
void ReportSongsByAlbumBrief();
void ReportSongsByMedia();
void ReportSongsByMediaBrief();
void ReportSongsByCategory();
void ReportSongsByCategoryBrief();
void ReportSongsByChartNumber();
void ReportSongsByChartNumberBrief();
void ReportSongsByUserDefinedKey();
void ReportSongsByUserDefinedKeyBrief();
void ReportSongsByBPM();
void ReportSongsByBPMBrief();
void ReportPaperSaverByArtist();
void ReportPaperSaverByTitle();
void ReportDJLog();
void ReportAlbumSongs();
void ReportAlbumsByArtist();
void ReportAlbumsByArtistBrief();
void ReportAlbumsByAlbum();
void ReportAlbumsByAlbumBrief();
void ReportAlbumsByFileNumber();
void ReportAlbumsByFileNumberBrief();
void ReportAlbumsByCategory();
void ReportAlbumsByCategoryBrief();
void ReportPlaylist();
void ReportPlaylistTop40();

// --- The CD binder and flap pages: the song listings of the albums whose file numbers lie in a run,
// for a CD binder (four a page) or as inserts for CD cases.
//
// The choices, kept between uses: the page style ("Binder" or "Flap", at first "Binder") and the
// starting and ending file numbers (only their first 20 characters take part, an album's file number
// being no longer).
extern files::String<6> CDPageStyle;
extern files::String<30> CDStartingFileNumber;
extern files::String<30> CDEndingFileNumber;

// "CD Binder Pages": the user sets the choices; "&OK" prints the pages of the chosen style. The
// frame starts it on a thread of its own.
void CDBinderPages();
// The binder pages and the flap pages of the albums in the run the choices name, by file number,
// previewed; their response (completed when the pages were printed) in GlobalResponse.
void PrintBinderPages();
void PrintFlapPages();
// "Quick CD Insert": the flap pages of the album in the Album buffer's file number (the choices are
// set to it, as the window would).
void QuickCDInsert();


// Hands the songs and albums browses their reports (songs/report_calls.h); called as the program
// starts.
void ConnectReports();
