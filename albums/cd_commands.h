// Talking to the "cdaudio" device: commands, their replies, and the times and frames in them.
#pragma once

#include <QString>
#include <vector>

#include "albums/cddb.h"

// What the user is told when the drive cannot be read.
inline constexpr char kCdNotAvailable[] =
    "CD player not available.  Ensure that no other program is using the CD-ROM drive.";
inline constexpr char kCdNotReady[] = "CD player not ready.";
inline constexpr char kCdDoorOpen[] = "CD player door open.";

// Opens the device shareably, so that another window's open may join it; false when it cannot be
// had (the system has no drive, another program holds it).
bool OpenCdDevice();

// Sends a command and returns its reply: "1" for true, "" for false, "Error:1" when the device is
// open already, "Error:" and the code for any other failure (which also goes to the event log).
QString SendCdCommand(const QString& command);
// The drive's mode ("stopped", "open", ...).
QString SendCdCommand();

// A reply used as a number: its decimal value, 0 when it is not a number (an error reply).
int ReplyNumber(const QString& reply);

// The time value of an "mm:ss:ff" reply, to the second: frames "99" round up to the next second,
// 60 minutes and more make an hour.
qint32 CdTimeToTime(const QString& reply);
// The frames (1/75 s) of an "mm:ss:ff" reply.
qint64 CdFrames(const QString& reply);

// Each track's start and length, in frames from the start of the lead-in, of the disc in the open
// device; leaves the device in the msf time format.
std::vector<CddbRow> ReadCdPositions(int tracks);
