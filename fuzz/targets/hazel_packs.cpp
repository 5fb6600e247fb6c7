// HAZEL's two packs: the input is a length, PACKPSU.BIN of that length and
// PACKPS2.BIN. Each pack goes through the checks the loader makes; one that
// passes goes through what the start makes of it (the patch, the image and
// bank uploads; the sound bank's header; the program data's copy and its
// linking and patches), then a few frames of the renderers over the work
// image, and the routine numbers the program data's stage headers hold
// through the checked look-up.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "portlayer/hazel_build.h"
#include "portlayer/sound_bank.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/statics.h"

namespace {

// The pack in the module's buffer, if the loader would take it.
bool Take(int32_t which, const uint8_t* data, size_t size) {
  if (size > kHazelPackBufferBytes) return false;
  fuzz::ModuleCopy pack(data, size);
  char reason[160];
  if (hazel_pack_check(which, pack.data(), uint32_t(size), reason, sizeof reason) != nullptr) return false;
  std::memcpy(hazel_pack.bytes, pack.data(), size);
  hazel_pack.length = uint32_t(size);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint32_t first = in.U32();
  const size_t psu = first < in.left() ? first : in.left();
  const uint8_t* rest = in.rest();
  UsePortBuild(kHazelBuild);
  hazel_clear_static_areas();
  if (Take(0, rest, psu)) hazel_pack_prepare();
  if (!Take(1, rest + psu, in.left() - psu)) return 0;
  const uint32_t header = hazel_pack_entry_offset(hazel_pack.bytes, 0);
  snd_vab_open_head(hazel_pack.bytes + header, hazel_pack_entry_length(hazel_pack.bytes, 0));
  hazel_work.Fill(0, 0xC000, 0);
  hazel_program_prepare();
  // The stage headers' routines are the stage's tasks and its end and
  // set-up: each number is looked up as the sequencer starts its task, and
  // one outside the part names nothing.
  for (uint16_t script : hazel_program::kStageScripts) {
    for (int w = 0; w < 3; ++w) {
      const uint16_t number = hazel_work.Read16(uint16_t(script + 2 * w));
      const bool inside = number < kHazelPartRows[0];
      if ((hazel_routine_entry(0, number) != nullptr) != inside) std::abort();
      if (!inside) hazel_call_routine(0, number);
    }
  }
  // A few frames of the machine as the program data leaves the image.
  hazel_draw_buffers_setup();
  hazel_display_store(320, 240);
  hazel_layers_reset();
  hazel_front.draw_enable = 1;
  hazel_work.Write8(hazel_addr::kLatch4Shadow, 0x30);
  for (int mode = 0; mode < 3; ++mode) {
    hazel_frame_begin();
    hazel_line_tables_build(mode);
    hazel_frame_update(mode);
  }
  snd_banks_reset();
  return 0;
}
