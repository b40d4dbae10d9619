/*
 * Sends command strings to the "cdaudio" device and turns its replies into what callers use.
 * SendCdCommand maps "true" and "false" to "1" and "", and failures to "Error:" strings, logging
 * every failure except an already open device. ReplyNumber, CdTimeToTime and CdFrames read
 * numbers, times and frames out of replies. ReadCdPositions and OpenCdDevice are built on
 * SendCdCommand.
 */
#include "albums/cd_commands.h"

#include "albums/event_log.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/picture/time_values.h"

namespace {

// The commands and replies of the device are at most 100 characters, terminator included.
constexpr int kCommandLength = 100;

// Reads the two-character field at `from`; a field that is not a number gives 0.
int digitsAt(const QString& reply, int from) {
  return reply.mid(from, 2).toInt();
}

}  // namespace

QString SendCdCommand(const QString& command) {
  QString reply;
  // A longer command is cut to the limit, not refused.
  const int code = cdaudio::sendString(command.left(kCommandLength), &reply);
  if (code == cdaudio::kOk) {
    if (reply == "true") return "1";
    if (reply == "false") return QString();
    return reply;
  }
  if (code == cdaudio::kDeviceOpen) return "Error:1";
  WriteEventLog("MCI Request", command);
  WriteEventLog("MCI Return", reply);
  WriteEventLog("MCI Error", QString::number(code));
  return "Error:" + QString::number(code);
}

QString SendCdCommand() {
  return SendCdCommand("status cdaudio mode");
}

int ReplyNumber(const QString& reply) {
  bool ok = false;
  const int n = reply.trimmed().toInt(&ok);
  return ok ? n : 0;
}

qint32 CdTimeToTime(const QString& reply) {
  int minutes = digitsAt(reply, 0);
  int seconds = digitsAt(reply, 3);
  if (reply.mid(6, 2) == "99") ++seconds;  // the frames become 00
  // Example: "59:59:99" gives 60 seconds, so 0 seconds and 60 minutes, which then become 1 hour
  // and 0 minutes.
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  int hours = 0;
  if (minutes > 59) {
    hours = 1;
    minutes -= 60;
  }
  return pic::timeValue(hours, minutes, seconds);
}

qint64 CdFrames(const QString& reply) {
  // Example: "02:30:15" gives 2*4500 + 30*75 + 15 = 11265 frames.
  return qint64(digitsAt(reply, 0)) * 4500 + digitsAt(reply, 3) * 75 + digitsAt(reply, 6);
}

std::vector<CddbRow> ReadCdPositions(int tracks) {
  std::vector<CddbRow> table;
  SendCdCommand("set cdaudio time format msf");
  for (int i = 1; i <= tracks; ++i) {
    const QString n = QString::number(i);
    table.push_back({quint32(CdFrames(SendCdCommand("status cdaudio position track " + n))),
                     quint32(CdFrames(SendCdCommand("status cdaudio length track " + n)))});
  }
  return table;
}

bool OpenCdDevice() {
  const QString opened = SendCdCommand("open cdaudio shareable");
  const int device = ReplyNumber(opened);
  if (device == 1 || device == 2) return true;
  // A device this open did not open is not its to close: it may be another window's.
  if (!opened.startsWith("Error:")) SendCdCommand("close cdaudio");
  return false;
}
