// What the program calls itself: its title, the name it goes by on the desktop and to the
// services it talks to, and its version (the packaging reads the version from this file).
#pragma once

inline constexpr const char* kProgramTitle = "Cantorix Pro 98";
inline constexpr const char* kProgramName = "kvx98";
inline constexpr const char* kProgramVersion = "1.8i";
// The help file the program registers for itself (the runtime's help service, platform/runtime/help.h).
inline constexpr const char* kHelpFile = "kvx98.HLP";
