// Labels for CD cases and cassette boxes, and the favourite fonts their texts are printed in.
//
// BrowseLabels runs on a thread of its own, started from the frame. The others run on their
// caller's thread while it waits:
//   - UpdateLabels is the form of one label (request insert, change or delete; storage/requests.h).
//   - LabelWizard makes a new label step by step. Called with the request insert (the labels browse,
//     the Wizards menu) it starts empty; any other caller (the albums browse's "Create Label...")
//     has the album in the Album buffer, and the label starts filled from it. Cancelling it deletes
//     the label it made.
//   - PrintLabel prints the label in the Labels buffer (one label a page, the preview question
//     first); PreviewLabel shows the label being edited as it prints, and prints it from the
//     previewer when the user asks. Neither saves the label.
//   - SelectFont lets the user pick a favourite font and puts its number into `fontField` (the
//     response completed), or leaves the field as it was (cancelled). UpdateFonts (through the font
//     dialog) and UpdateFontFreeform (typed by hand) are the forms of one favourite font.
#pragma once

#include "platform/files/field.h"

void BrowseLabels();
void UpdateLabels();
void LabelWizard();
void PrintLabel();
void PreviewLabel();
void SelectFont(files::Long& fontField);
void UpdateFonts();
void UpdateFontFreeform();

// Hands the albums browse the label wizard (songs/report_calls.h); called as the program starts.
void ConnectLabels();
