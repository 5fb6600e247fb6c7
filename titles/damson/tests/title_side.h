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

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "shell/system/checksum.h"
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
    "@420\n2 cross\n@520\n2 cross\n"                               // the link select: both sides
    "@800\n2 start\n@830\n2 select\n"                              // pause, the menu
    "@850\n2 down\n@870\n2 cross\n"                                // the button configuration
    "@960\n2 start\n"                                              // back to the menu
    "@1000\n2 down\n@1020\n2 cross\n@1040\n2 up\n@1060\n2 cross\n";  // quit

// The exec record a run left at `path`; false when there is none or it is
// not one.
inline bool ExecRecord(const std::string& path, pf::exec::Record& rec) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string err;
  return !bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err);
}

// The hand-over block's length: the block ends at 0x1E0000, its checksum is
// the argument's, and its 8-byte header lies right before it; 0 when none.
inline uint32_t HandoverBytes(const pf::exec::Record& rec) {
  const uint16_t checksum = uint16_t(pf::Le16(&rec.args[7]));
  for (uint32_t n = 18364; n < 0x40000; n += 4) {
    const uint8_t* block = rec.vram.data() + 0x1E0000 - n;
    // Zero words at the block's start would match shorter lengths too: the
    // header is the first place with a number before it.
    if (VerifyInternetChecksum(block, n, checksum) == 1 && block[-4] == 0 && pf::Le32(block - 8) != 0) return n;
  }
  return 0;
}

// The hand-over header's title number; -1 without a block.
inline int32_t HeaderTitle(const pf::exec::Record& rec) {
  const uint32_t n = HandoverBytes(rec);
  return n == 0 ? -1 : int32_t(pf::Le32(rec.vram.data() + 0x1E0000 - n - 8));
}

}  // namespace damsontest
