// What DAMSON's whole runs to the title side share: the tests' disc without
// the version modules' markers, so that the relaunch comes back to the
// module, and the presses that lead through the linked match to the title.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exec_records.h"
#include "whole_runs.h"

namespace damsontest {

inline const std::string kTestDisc = testsupport::kBin + "/../test_disc";

// The tests' disc without the version modules' markers: the relaunch comes
// back to this module.
inline std::string DiscWithoutVersionModules(const testsupport::Scratch& s) {
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kTestDisc, disc);
  std::filesystem::remove(disc + "/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX");
  return disc;
}

// The linked match's pause, its button configuration and the quit to the
// title side. SELECT, which opens the pause menu, is the shell's display
// input too: each start that goes through here steps the screen size mode
// once (fixed orientation: full screen, then 362 x 272, then 384 x 220 one
// pixel per pixel), from the value the start found. So the resumed fight
// after the return to the menu program shows one step on from the first
// start's round, which tells that the hand-over kept the size mode.
inline constexpr const char* kMatchThenQuit =
    "@200\n2 circle\n"                                             // leave the entry screen
    "@420\n2 cross\n"                                              // the link select: one pad picks for both sides
    "@640\n2 start\n"                                              // the options: the match starts
    "@1200\n2 start\n@1230\n2 select\n"                            // pause, the menu
    "@1250\n2 down\n@1270\n2 cross\n"                              // the button configuration
    "@1360\n2 start\n"                                             // back to the menu
    "@1400\n2 down\n@1420\n2 cross\n@1440\n2 up\n@1460\n2 cross\n";  // quit


// The exec record and hand-over helpers, shared with the other titles'
// runs.
using testsupport::ExecRecord;
using testsupport::HandoverBytes;
using testsupport::HeaderTitle;

}  // namespace damsontest
