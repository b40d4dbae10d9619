// The "cdaudio" command-string device: the audio CD in the computer's drive, driven by text commands
// and answering with text replies, as a multimedia command interface does.
//
//   open cdaudio [shareable]              reply: the device number ("1"); 265 when already open,
//                                         unless both opens are shareable: the second joins the
//                                         first (reply "2") and the device closes with the last
//                                         "close". Joined opens share one time format: whoever
//                                         reads positions sets it first.
//   close cdaudio
//   set cdaudio time format msf|tmsf      the format of positions (msf at the first open)
//   set cdaudio door open|closed          opens the tray (stopping the play) or closes it
//   status cdaudio ready                  "true" when a disc is in and readable or the tray is
//                                         open (the mode tells which), else "false"
//   status cdaudio mode                   "playing", "paused", "stopped", "open" (the tray),
//                                         "not ready" (no disc)
//   status cdaudio number of tracks       "12" (data tracks included)
//   status cdaudio length                 the disc's playing time, "mm:ss:ff"
//   status cdaudio length track N         track N's playing time, "mm:ss:ff"
//   status cdaudio position track N       where track N starts: "mm:ss:ff" from the start of the
//                                         disc's lead-in (msf), "tt:mm:ss:ff" (tmsf)
//   status cdaudio type track N           "audio" or "other"
//   status cdaudio position               where the play is (or stopped, or was sought to)
//   status cdaudio current track          the track that position lies in
//   play cdaudio [from P] [to P]          plays from P (else from the position) up to P (else to
//                                         the end of the audio tracks that follow one another from
//                                         there); a play never runs on into a data track
//   pause cdaudio, resume cdaudio         hold the play where it is, and go on from there
//   stop cdaudio                          ends the play; the position stays where it stopped
//   seek cdaudio to P|start|end           ends any play and moves the position: P, the first
//                                         audio track's start, or the last audio track's end
//
// A position P is "mm:ss:ff" from the start of the lead-in in msf, and "tt:mm:ss:ff" in tmsf, where
// a bare track number "tt" is the start of that track; trailing fields may be left out ("3:30" is
// minute 3, second 30). A position that is no time answers kBadValue, one off the disc kOutOfRange,
// and a play from inside a data track kNotAudio.
//
// Frames are 1/75 second. A track's length runs to the next track's start; the last track's ends one
// frame before the lead-out. An audio track followed by a data track of a later session (an enhanced
// CD) ends where its session's lead-out begins, 11,400 frames before the data track, so audio times
// stay right. The disc's length runs from the first track to the lead-out.
//
// A disc with no tracks, more than 99 tracks or a lead-out at 100 minutes or beyond is no audio CD:
// "ready" answers false and its questions fail with kHardware, as for a disc the drive cannot read.
//
// The drive behind the device is, in this order: one installed with useDrive(), the script the
// environment variable KVX_CDAUDIO_SCRIPT names, the first CD drive the system has, or none (then
// "open" fails with kNoDrive).
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cdaudio {

// Return codes of sendString(); 0 is success.
enum Code : int {
  kOk = 0,
  kUnrecognizedCommand = 261,
  kHardware = 262,       // the drive failed to read the disc
  kInvalidDevice = 263,  // not "cdaudio", or the device is not open
  kDeviceOpen = 265,     // "open" while the device is open
  kNoDrive = 266,        // the system has no CD drive
  kInUse = 267,          // another program holds the drive
  kMissingParameter = 273,
  kNotReady = 276,    // no disc, or the tray is open
  kOutOfRange = 282,  // no such track
  kNotAudio = 284,    // a play from inside a data track
  kBadValue = 293,    // an unknown time format or door state, or a position that is no time
};

// A disc's table of contents, in frames counted from the start of the lead-in (track 1 of a
// pressed CD starts at 150).
struct Toc {
  struct Track {
    int start = 0;
    bool data = false;  // the track's control bits mark it as data
  };
  std::vector<Track> tracks;  // track 1 first
  int leadOut = 0;
};

enum class DriveState { Ready, NoDisc, TrayOpen, NotReady };

// What the drive's audio is doing, and where: the frame it plays or holds at.
struct Playback {
  enum class Mode { Idle, Playing, Paused };
  Mode mode = Mode::Idle;
  int frame = 0;  // Playing and Paused only
};

// What the device asks of a drive.
class Drive {
 public:
  virtual ~Drive() = default;
  // Takes the drive for the device; false when another program holds it.
  virtual bool acquire() = 0;
  virtual void release() = 0;
  virtual DriveState state() = 0;
  // The disc's table of contents; nullopt when it cannot be read.
  virtual std::optional<Toc> toc() = 0;
  // A return code a script sets for a command (normalised: lower case, single spaces); 0: none.
  virtual int failure(const QString& command) { return 0; }

  // Plays the frames from `from` up to `to` and goes on by itself until there, where its playback
  // turns Idle. The device only asks for audio frames of a readable disc. False: the drive refused.
  virtual bool play(int from, int to) = 0;
  virtual bool pause() = 0;
  virtual bool resume() = 0;
  virtual bool stop() = 0;
  virtual Playback playback() = 0;
  virtual bool setTray(bool open) = 0;
};

// A drive that plays back a script: its state, its table of contents and commands that fail. Its
// tray opens and closes on command (closing a tray the script left open loads its disc, if it has
// one), and its disc plays on the script clock.
struct Script {
  DriveState state = DriveState::Ready;
  bool inUse = false;  // another program holds the drive
  Toc toc;
  std::map<QString, int> failures;  // normalised command -> return code
};

// A script's disc plays on this clock, in milliseconds that only go forward: a play moves on 75
// frames a second of it. Tests install a clock of their own to move a play on at will; null goes
// back to the system's steady clock.
void setScriptClock(std::function<qint64()> milliseconds);

// The text form of a script, one statement a line ('#' starts a comment):
//   state ready|nodisc|open|notready
//   inuse
//   track START [data]          one line per track, in order; START in frames
//   leadout FRAMES
//   fail CODE COMMAND...        e.g. "fail 262 status cdaudio length track 3"
// nullopt with `error` naming the line when the text is not a script.
std::optional<Script> parseScript(const QString& text, QString* error);

std::unique_ptr<Drive> scriptedDrive(Script script);
// The first CD drive of the system (Linux CD-ROM interface); null when there is none.
std::unique_ptr<Drive> systemDrive();

// Installs the drive the device uses from now on (closing the device if it is open); null goes back
// to the default choice.
void useDrive(std::unique_ptr<Drive> drive);

// Sends a command; the reply (at most 99 characters) goes to `reply`. Returns a Code.
int sendString(const QString& command, QString* reply);

}  // namespace cdaudio
