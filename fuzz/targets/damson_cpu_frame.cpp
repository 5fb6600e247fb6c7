// DAMSON's computer opponent: a computer side (its character the first
// byte modulo 12, with that character's module) runs some frames (the second byte, plus 1) against
// an opponent whose current frame record (the next 24 bytes, also its
// projectile's) and attack flags (the next byte) come from the input; the
// rest is the side's main script for every script number. No read may leave
// a table or the script, and every frame must end.
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t character = uint8_t(in.U8() % 12);
  const int frames = 1 + in.U8();
  uint8_t record[24];
  for (uint8_t& b : record) b = in.U8();
  const uint8_t flags = in.U8();
  const size_t length = in.left() < 0xfff0 ? in.left() : 0xfff0;
  // The script with its length before it, and a table of it for every
  // script number (its count before it), in module memory.
  auto* frame = static_cast<uint8_t*>(pf::ArenaAlloc(24));
  std::memcpy(frame, record, sizeof record);
  auto* script = static_cast<uint8_t*>(pf::ArenaAlloc(length + 2));
  script[0] = uint8_t(length);
  script[1] = uint8_t(length >> 8);
  std::memcpy(script + 2, in.rest(), length);
  auto* table = static_cast<uint32_t*>(pf::ArenaAlloc(4 * (1 + cpu_code::kScriptNumbers)));
  table[0] = cpu_code::kScriptNumbers;
  for (int n = 0; n < cpu_code::kScriptNumbers; ++n) table[1 + n] = pf::Ptr32<uint8_t>(script + 2).raw();

  obj_pools_init();
  game_state.rand_state = 0x2b51;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p = PlayerWork{};
    p.side = uint8_t(side);
    p.opponent = &player_works[side ^ 1];
    p.character = side == 0 ? character : 0;
    p.human = uint8_t(side);
    p.vitality = p.vitality_shown = 144;
    p.half_width = 20;
    p.work.set_x_int(side == 0 ? 180 : 240);
    p.work.set_y_int(40);
    p.work.active = 1;
    p.level = 31;
  }
  PlayerWork& me = player_works[0];
  PlayerWork& opp = player_works[1];
  // The opponent stands by with character 0's DAMSON data.
  set_cur_work(&opp.work);
  fgt_character_init(fgt_still_table(0), kCharacterTableWords);
  fgt_init_tail();
  opp.work.frame_ptr = frame;
  opp.attacking = flags & 1;
  opp.air_attack = (flags >> 1) & 1;
  opp.air_state = (flags >> 2) & 1;
  opp.dizzy = (flags >> 3) & 1;
  if ((flags & 0x10) != 0) {
    if (WorkRecord* shot = shot_alloc()) {
      shot->active = 1;
      shot->frame_ptr = frame;
      shot->set_x_int(260);
      shot->facing = flags >> 5 & 1;
      opp.shot = shot;
    }
  }
  set_cur_work(&me.work);
  cpu_round_setup();
  side_routine_slots()[0].slots[cpu_code::kSlotMainScripts] = &table[1];
  cpu_script_restart();
  for (int f = 0; f < frames; ++f) {
    set_cur_work(&me.work);
    me.opp_distance = int16_t(std::abs(opp.work.x_int() - me.work.x_int()) - opp.half_width);
    cpu_state_run();
  }
  opp.shot = nullptr;
  pf::ArenaFree(table);
  pf::ArenaFree(script);
  pf::ArenaFree(frame);
  return 0;
}
