// CEDAR's 96-byte checkpoint record from the checkpoint save, and the
// address of the player object the program keeps (its player record, or
// one the input names): a record the restore takes must leave the player's
// stage, mode, form, extra-life state, score and the options in range, and the
// program's extra-life check must run on it, then a few play frames of the
// player's routines on the input's pad bytes; a damaged one must change
// nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  CCedarCheckpoint state;
  state.InitBuffer();
  for (int i = 0; i < CCedarCheckpoint::kRecordBytes; ++i) state.state_buffer[i] = in.U8();
  // The player object: the program's player record unless the input names
  // another address; the extra-life setting the input picks.
  const uint8_t where = in.U8();
  const uint32_t player = where & 1 ? in.U32() : cedar_wram(kWrPlayer1);
  const uint32_t setting = (where >> 1) & 3;
  std::memset(cedar_image() + kCedarWorkRam, 0, kCedarWorkRamBytes);
  wr32(cedar_wram(kWrPlayerRecord), player);
  cedar_options = kCedarOptionDefaults;
  const CedarOptionBlock before = cedar_options;
  const bool damaged = cedar_checkpoint_fault(state.state_buffer) != nullptr;
  const bool restored = state.Restore() == 0;
  state.RestoreSystemState();
  state.ApplyOptions();
  const uint32_t object = cedar_player_object();
  if (restored) {
    if (damaged || object == 0) std::abort();
    if (rd8(object + 46) > 7 || rd8(object + 44) > 6 || !cedar_bcd_valid(Mem(object + 88), 4)) std::abort();
    if ((rd8(object + 17) & 3) == 3) std::abort();
    const uint32_t extra = rd16(object + kPlExtraState);
    if (extra != 0 && extra != 2 && extra != 4) std::abort();
    // The program's check of the score against the restored threshold: at
    // most one life more, and the state still one of the three.
    wr8(cedar_wram(kWrInGame), 1);
    wr32(cedar_game_record(kGrExtraLifeEntry), Addr(cedar_extra_life_settings) + cedar_extra_life_settings[setting]);
    const uint8_t lives = rd8(object + kPlLives);
    cedar_extra_life_check();
    if (uint8_t(rd8(object + kPlLives) - lives) > 1) std::abort();
    const uint32_t after = rd16(object + kPlExtraState);
    if (after != 0 && after != 2 && after != 4) std::abort();
    // A few play frames of the restored player: his state's set-up and his
    // routines run on whatever form, mode and stage the record brought.
    if (object == cedar_wram(kWrPlayer1)) {
      cedar_player_state_init();
      for (int f = 0; f < 8; ++f) {
        wr8(cedar_wram(kWrPlayerInput), in.U8());
        cedar_player_routine_run2();
        cedar_player_pos_update();
      }
      if ((rd8(object + 17) & 3) == 3) std::abort();
    }
  }
  // A damaged record gives nothing; one without a player object to go to
  // still gives the options of a resume.
  if (damaged && std::memcmp(&before, &cedar_options, sizeof before) != 0) std::abort();
  if (cedar_options.difficulty[0] > 3 || cedar_options.lives[0] < 1 || cedar_options.lives[0] > 9) std::abort();
  (void)cedar_parse_score();
  state.Capture();
  return 0;
}
