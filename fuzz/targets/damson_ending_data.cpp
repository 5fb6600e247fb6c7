// DAMSON's ending files: a character byte, then four parts each a 32-bit
// length and its bytes: an ending file, a palette set file, an ending
// stage's file and the cast roll's pattern file. The ending file is taken
// (its images and grid bank 1) and the character's first scenes run a few
// frames (their tile-map blocks copied from it); the palette set's
// quarters become the scene set's tables; the stage file is kept as a
// closing-fight page and the page set up; grid bank 2 is pointed into the
// pattern file. Nothing is read outside what each part holds: the grid
// banks name only their file's bytes, a part too short is left out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz.h"
#include "titles/damson/demo/cast_roll.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/ending_scenes.h"
#include "titles/damson/demo/fight_pages.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::vector<uint8_t> Part(fuzz::Input& in, size_t cap) {
  const size_t n = std::min<size_t>({in.U32(), in.left(), cap});
  std::vector<uint8_t> v(in.rest(), in.rest() + n);
  for (size_t i = 0; i < n; ++i) in.U8();
  return v;
}

void GridInside(int bank, const std::vector<uint8_t>& file) {
  if (!sprite_banks.grid_ok[bank]) return;
  const GridBank& g = sprite_banks.grid[bank];
  const uint8_t* end = file.data() + file.size();
  Check(g.items >= file.data() && g.items + uint64_t(g.item_count) * damson_layout::kGridItemBytes <= end);
  Check(g.masks + 4 * uint64_t(g.mask_count) <= end && g.cells + 2 * uint64_t(g.cell_count) <= end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = false;
  if (!registered) program_memory_register();
  registered = true;
  fuzz::Input in(data, size);
  const uint8_t character = in.U8() % 12;
  std::vector<uint8_t> ending = Part(in, 0x40000);
  const std::vector<uint8_t> palettes_file = Part(in, 4096);
  const std::vector<uint8_t> stage = Part(in, 0x48000);
  std::vector<uint8_t> patterns = Part(in, 0x20000);

  game_state = GameState{};
  stage_state = StageState{};
  flow_state = FlowState{};
  obj_pools_init();
  sprite_banks_clear();
  game_state.bank_mode = 1;
  stage_state.ending_char = character;

  ending_file_take("fuzz ending", ending.empty() ? nullptr : ending.data(), uint32_t(ending.size()));
  GridInside(1, ending);
  Check(ending_data.bytes == ending.size());
  Check(ending_data_at(uint32_t(ending.size()), 1, "fuzz") == nullptr);

  if (!palettes_file.empty()) std::memcpy(ending_palette_load_area(), palettes_file.data(), palettes_file.size());
  ending_palette_set_take(character < 4 ? 18 : 19, int32_t(palettes_file.size()));
  stage_state.scene_set = int16_t(character < 4 ? 18 : 19);
  stage_pal_setup();

  // The character's scenes from the first, a few frames each.
  flow_step() = 1;
  flow_sub() = 1;
  for (int f = 0; f < 8 && flow_step() == 1; ++f) {
    game_state.msg_busy = 0;
    game_state.fade_busy = 0;
    ending_script_run(character);
  }

  fight_page_take(1, stage.data(), int32_t(stage.size()), "fuzz stage");
  Check(fight_pages.bytes[1] == int32_t(stage.size()));
  fight_pages.page = 1;
  fight_pages.opponent = uint8_t(character ^ 1);
  game_state.fade_busy = 0;
  flow_sub2() = 0;
  fight_page_setup();
  Check(fight_pages.opponent < 12 && fight_pages.opponent != character);

  cast_patterns_take(patterns.empty() ? nullptr : patterns.data(), int32_t(patterns.size()));
  GridInside(2, patterns);
  sprite_banks_clear();
  return 0;
}
