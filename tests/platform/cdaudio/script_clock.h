// The script clock held still for a test, which moves it on by hand to see a play move.
#pragma once

#include "platform/cdaudio/cdaudio.h"

namespace test {

class ScriptClock {
 public:
  ScriptClock() {
    cdaudio::setScriptClock([this] { return milliseconds_; });
  }
  ~ScriptClock() { cdaudio::setScriptClock(nullptr); }
  ScriptClock(const ScriptClock&) = delete;
  ScriptClock& operator=(const ScriptClock&) = delete;

  void advance(double seconds) { milliseconds_ += qint64(seconds * 1000); }

 private:
  qint64 milliseconds_ = 0;
};

}  // namespace test
