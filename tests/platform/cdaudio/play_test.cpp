/*
 * Drives the cdaudio command interface with command strings and checks each result code and reply
 * against a scripted enhanced disc. A test loads a disc script with useScript and opens the
 * device. Where timing matters, it holds a ScriptClock, so play positions move only when the test
 * advances the clock by hand. The helpers below build every check on send: reply insists that the
 * command succeeded, and where joins mode, position and current track into one string, so one
 * comparison shows the whole drive state.
 */
#include <gtest/gtest.h>

#include "platform/cdaudio/cdaudio.h"
#include "tests/platform/cdaudio/cdaudio_test_support.h"
#include "tests/platform/cdaudio/script_clock.h"

namespace {

using namespace cdaudio;
using test::send;
using test::useScript;

using CdAudioPlay = test::CdAudioTest;

// An enhanced CD: three audio tracks of 02:00:00, 03:00:00 and 01:00:00, then the data track of the
// second session (track 3's session ends 11,400 frames before it).
const char* const kEnhanced = "track 150\ntrack 9150\ntrack 22650\ntrack 38550 data\nleadout 50000\n";

// Leaves the drive open exclusively in tmsf format. The ASSERTs return only from this helper, so a
// failure here is reported but the calling test carries on.
void openTmsf(const char* script) {
  useScript(script);
  ASSERT_EQ(send("open cdaudio").code, kOk);
  ASSERT_EQ(send("set cdaudio time format tmsf").code, kOk);
}

// A bad code is an EXPECT tagged with the command, so it is reported and the test still compares
// whatever reply came back.
QString reply(const QString& command) {
  const test::Sent sent = send(command);
  EXPECT_EQ(sent.code, kOk) << command.toStdString();
  return sent.reply;
}

// Three status queries joined as mode, position and "track N", e.g. "playing 02:01:30:37 track 2";
// each query goes through reply, so a failing status names its command.
QString where() {
  return reply("status cdaudio mode") + " " + reply("status cdaudio position") + " track " +
         reply("status cdaudio current track");
}

TEST_F(CdAudioPlay, APlayMovesOnTheClockIntoTheNextTrackAndStopsBeforeTheData) {
  test::ScriptClock clock;
  openTmsf(kEnhanced);
  EXPECT_EQ(where(), "stopped 01:00:00:00 track 1") << "a new disc rests at its start";
  ASSERT_EQ(reply("play cdaudio from 2"), "");
  EXPECT_EQ(where(), "playing 02:00:00:00 track 2");
  clock.advance(90.5);
  // At 75 frames a second, 90.5 s is 6787.5 frames: 90 s shows as 01:30, and the half second gives
  // 37 frames with the fraction dropped.
  EXPECT_EQ(where(), "playing 02:01:30:37 track 2");
  clock.advance(90);
  // 180.5 s after the start of track 2, which lasts 180 s, leaves the half second in track 3.
  EXPECT_EQ(where(), "playing 03:00:00:37 track 3") << "track 2 ran out";
  clock.advance(60);
  // 60.5 s into track 3 passes its 60 s of audio, so play halts at the track's last position
  // rather than running on towards the data track.
  EXPECT_EQ(where(), "stopped 03:01:00:00 track 3") << "the audio ends with track 3, not in the data";

  send("set cdaudio time format msf");
  // In msf the position counts frames from the disc start. Track 3 starts at frame 22650 and its
  // audio ends 4500 frames later at 27150, which is 362 s, shown as 06:02:00.
  EXPECT_EQ(reply("status cdaudio position"), "06:02:00") << "from the start of the lead-in";
  ASSERT_EQ(reply("play cdaudio from 00:04:00 to 00:05:00"), "");
  clock.advance(0.5);
  // 00:04:00 lies inside track 1, which starts at 00:02:00; half a second on adds 37 frames.
  EXPECT_EQ(reply("status cdaudio position"), "00:04:37");
  clock.advance(5);
  // 5.5 s after the start is past the one-second span asked for, so the play has ended by itself.
  EXPECT_EQ(reply("status cdaudio mode"), "stopped");
  EXPECT_EQ(reply("status cdaudio position"), "00:05:00") << "a play ends where it was asked to";
}

TEST_F(CdAudioPlay, PauseHoldsResumeGoesOnStopAndSeekMoveThePosition) {
  test::ScriptClock clock;
  openTmsf(kEnhanced);
  ASSERT_EQ(reply("play cdaudio"), "");
  clock.advance(10);
  ASSERT_EQ(reply("pause cdaudio"), "");
  clock.advance(60);
  // Ten seconds played before the pause; the 60 s spent paused do not move the position.
  EXPECT_EQ(where(), "paused 01:00:10:00 track 1");
  EXPECT_EQ(reply("pause cdaudio"), "") << "pausing a pause changes nothing";
  ASSERT_EQ(reply("resume cdaudio"), "");
  clock.advance(5);
  // Resume continues from 00:10, so five more seconds give 00:15.
  EXPECT_EQ(where(), "playing 01:00:15:00 track 1");
  ASSERT_EQ(reply("stop cdaudio"), "");
  clock.advance(5);
  // Once stopped, advancing the clock no longer moves the position.
  EXPECT_EQ(where(), "stopped 01:00:15:00 track 1");
  EXPECT_EQ(reply("resume cdaudio"), "") << "nothing paused: nothing to resume";
  EXPECT_EQ(reply("status cdaudio mode"), "stopped");
  ASSERT_EQ(reply("play cdaudio"), "") << "a play goes on from the position";
  clock.advance(1);
  EXPECT_EQ(where(), "playing 01:00:16:00 track 1");

  // Each seek is followed by three seconds on the clock to show that the drive stays stopped where
  // the seek put it. Seek to end lands on the end of track 3's audio, not the lead-out, and a bare
  // track number seeks to that track's start.
  const std::pair<const char*, const char*> seeks[] = {
      {"seek cdaudio to 2:1:30", "stopped 02:01:30:00 track 2"},
      {"seek cdaudio to end", "stopped 03:01:00:00 track 3"},
      {"seek cdaudio to start", "stopped 01:00:00:00 track 1"},
      {"seek cdaudio to 3", "stopped 03:00:00:00 track 3"},
  };
  for (const auto& [seek, after] : seeks) {
    ASSERT_EQ(reply(seek), "");
    clock.advance(3);
    EXPECT_EQ(where(), after) << seek;
  }
  ASSERT_EQ(reply("play cdaudio"), "");
  clock.advance(100);
  // 100 s runs well past track 3's 60 s, so play stopped at the end; a further play succeeds
  // without moving.
  ASSERT_EQ(reply("play cdaudio"), "") << "at the end there is nothing left to play";
  EXPECT_EQ(where(), "stopped 03:01:00:00 track 3");
}

TEST_F(CdAudioPlay, TheDoorOpensAndClosesAndADiscComesBackToItsStart) {
  test::ScriptClock clock;
  openTmsf(kEnhanced);
  ASSERT_EQ(reply("play cdaudio from 2"), "");
  ASSERT_EQ(reply("set cdaudio door open"), "");
  EXPECT_EQ(reply("status cdaudio mode"), "open");
  // With the door open, every transport command and both position queries fail as not ready
  // instead of acting on the remembered disc.
  for (const char* command :
       {"play cdaudio", "pause cdaudio", "resume cdaudio", "stop cdaudio", "seek cdaudio to start",
        "status cdaudio position", "status cdaudio current track"})
    EXPECT_EQ(send(command).code, kNotReady) << command;
  EXPECT_EQ(reply("set cdaudio door open"), "") << "an open door opens again without complaint";
  ASSERT_EQ(reply("set cdaudio door closed"), "");
  // Closing the door reloads the disc at track 1's start and drops the play from track 2 that was
  // under way.
  EXPECT_EQ(where(), "stopped 01:00:00:00 track 1");

  // This script starts with the tray open and lists no tracks: opening the device succeeds, but
  // closing the tray finds no disc.
  useScript("state open\n");
  ASSERT_EQ(send("open cdaudio").code, kOk);
  ASSERT_EQ(reply("set cdaudio door closed"), "");
  EXPECT_EQ(reply("status cdaudio mode"), "not ready") << "a tray closed on nothing";

  // The same open tray, now with a one-track disc in the script, becomes ready and stopped when
  // closed.
  useScript("state open\ntrack 150\nleadout 9000\n");
  ASSERT_EQ(send("open cdaudio").code, kOk);
  ASSERT_EQ(reply("set cdaudio door closed"), "");
  EXPECT_EQ(reply("status cdaudio mode"), "stopped") << "the script's disc was in the open tray";
  EXPECT_EQ(reply("status cdaudio number of tracks"), "1");
}

TEST_F(CdAudioPlay, ShareableOpensJoinAndTheLastCloseCloses) {
  useScript(kEnhanced);
  // A shareable open replies with the number of opens now holding the device.
  EXPECT_EQ(send("open cdaudio shareable").reply, "1");
  EXPECT_EQ(send("open cdaudio").code, kDeviceOpen) << "an exclusive open does not join";
  EXPECT_EQ(send("open cdaudio shareable").reply, "2");
  // Each close drops one open, and the device goes away only when none is left.
  EXPECT_EQ(reply("close cdaudio"), "");
  EXPECT_EQ(reply("status cdaudio mode"), "stopped") << "the first open still holds it";
  EXPECT_EQ(reply("close cdaudio"), "");
  // After the last close the device is unknown again, not merely stopped.
  EXPECT_EQ(send("status cdaudio mode").code, kInvalidDevice);

  ASSERT_EQ(send("open cdaudio").code, kOk);
  EXPECT_EQ(send("open cdaudio shareable").code, kDeviceOpen) << "nor does anything join an exclusive one";
}

TEST_F(CdAudioPlay, RefusesPlaysItCannotMake) {
  test::ScriptClock clock;
  openTmsf(kEnhanced);
  // Each refused command must also leave the reply empty.
  struct Case {
    const char* command;
    int code;
  };
  // Runs from parse errors (missing or extra words, malformed positions) to positions that parse
  // but lie off the disc or on its data track. The disc has four tracks, so 0 and 5 are out of
  // range and 4 is the data track.
  const Case tmsfCases[] = {
      {"play cdaudio from", kMissingParameter},
      {"play cdaudio from 1 to", kMissingParameter},
      {"play cdaudio from 1 from 2", kUnrecognizedCommand},
      {"play cdaudio at 2", kUnrecognizedCommand},
      {"pause cdaudio now", kUnrecognizedCommand},
      {"stop cdaudio 2", kUnrecognizedCommand},
      {"seek cdaudio", kMissingParameter},
      {"seek cdaudio to", kMissingParameter},
      {"seek cdaudio 2", kUnrecognizedCommand},
      {"seek cdaudio to 2 now", kUnrecognizedCommand},
      {"set cdaudio door", kMissingParameter},
      {"set cdaudio door ajar", kBadValue},
      {"set cdaudio door open wide", kUnrecognizedCommand},
      {"status cdaudio current", kUnrecognizedCommand},
      {"play cdaudio from x", kBadValue},
      {"play cdaudio from 2:", kBadValue},
      {"play cdaudio from 2:00:60", kBadValue},
      {"play cdaudio from 2:00:00:75", kBadValue},
      {"play cdaudio from 1:2:3:4:5", kBadValue},
      {"play cdaudio from 123", kBadValue},
      {"play cdaudio from start", kBadValue},
      {"play cdaudio from 0", kOutOfRange},
      {"play cdaudio from 5", kOutOfRange},
      {"play cdaudio from 1:02:00:01", kOutOfRange},  // track 1 lasts 02:00:00
      {"play cdaudio from 3 to 2", kOutOfRange},
      {"seek cdaudio to 9", kOutOfRange},
      {"play cdaudio from 4", kNotAudio},
      {"play cdaudio from 4:00:01", kNotAudio},
  };
  for (const Case& c : tmsfCases) {
    const test::Sent sent = send(c.command);
    EXPECT_EQ(sent.code, c.code) << c.command;
    EXPECT_EQ(sent.reply, "") << c.command;
  }
  ASSERT_EQ(reply("set cdaudio time format msf"), "");
  // In msf, track 1 starts at 00:02:00 (frame 150). 11:07:00 is frame 50025, past the lead-out at
  // 50000. 08:34:00 is frame 38550, the first frame of the data track, and a four-part time does
  // not parse in msf.
  const Case msfCases[] = {
      {"seek cdaudio to 00:01:74", kOutOfRange},  // before track 1
      {"seek cdaudio to 11:07:00", kOutOfRange},  // after the disc
      {"seek cdaudio to 01:00:00:00", kBadValue},
      {"play cdaudio from 08:34:00", kNotAudio},
  };
  for (const Case& c : msfCases)
    EXPECT_EQ(send(c.command).code, c.code) << c.command;
  EXPECT_EQ(reply("status cdaudio mode"), "stopped") << "refused plays play nothing";
  // No refused play or seek moved the drive, which still rests at track 1's first frame, 00:02:00
  // in msf.
  EXPECT_EQ(reply("status cdaudio position"), "00:02:00");

  send("close cdaudio");
  EXPECT_EQ(send("play cdaudio").code, kInvalidDevice) << "not open";
  // A drive with no disc opens but refuses transport commands as not ready.
  useScript("state nodisc\n");
  ASSERT_EQ(send("open cdaudio").code, kOk);
  EXPECT_EQ(send("play cdaudio from 1").code, kNotReady) << "the disc comes before the position";
  EXPECT_EQ(send("seek cdaudio to start").code, kNotReady);
}

}  // namespace
