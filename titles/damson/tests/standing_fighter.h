// A side bound to its character's still table: routines that do nothing
// over the character's DAMSON data (throw boxes, holds, animations, box
// record), the computer table and its defence bytes: a fighter that stands
// by, as a side whose version binds no fighter.
#pragma once

#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

inline void StandingFighterBind(int side) {
  WorkRecord* was = cur_work();
  PlayerWork& p = player_works[side & 1];
  set_cur_work(&p.work);
  fgt_character_init(fgt_still_table(p.character), kCharacterTableWords);
  fgt_init_tail();
  set_cur_work(was);
}
