// The small placed objects' shared steps (surface.h).
#include "titles/cedar/stage/surface.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/frame_lists.h"
#include "titles/cedar/objects/services.h"

namespace cedar_stage {

namespace cp = cedar_placed;

void LoadFrames(uint32_t o, const uint8_t* list) {
  cedar_cpu.a1 = o;
  cedar_cpu.a0 = Addr(list);
  cedar_anim_load_frame();
}

void TickFrames(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_anim_tick();
}

void LoadList(uint32_t o, const uint8_t* list) {
  cedar_cpu.a1 = o;
  cedar_cpu.a0 = Addr(list);
  cedar_obj_frame_set();
}

void TickList(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_frame_tick();
}

void InstallRelease() {
  wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_die));
}

// The state byte is left alone: an object meant to begin in state 0 has to hold 0 there already.
void CommonStart(uint32_t o, CedarRoutine routine) {
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(routine));
  wr16(o + kObjRoutineOffset, 0);
}

void Dispatch(uint32_t o, std::initializer_list<CedarRoutine> states) {
  const size_t s = State(o) >> 1;
  if (s >= states.size()) return;
  cedar_cpu.a1 = o;
  states.begin()[s]();
}

void FreeByLetter(uint32_t o) {
  static constexpr CedarRoutine kFree[5] = {cedar_obj_free_a, cedar_obj_free_b, cedar_obj_free_c, cedar_obj_free_d,
                                            cedar_obj_free_e};
  const uint8_t letter = rd8(o + kObjPool);
  if (letter < 'A' || letter > 'E') {
    DebugPrint("cedar: the object at 0x%08x has no pool letter (%u); it is not freed\n", unsigned(o), unsigned(letter));
    return;
  }
  cedar_cpu.a1 = o;
  // The table is in letter order, so 'C' gives index 2 and pool C's free. The range check above
  // keeps other bytes from indexing past it.
  kFree[letter - 'A']();
}

bool Refused(uint32_t o, uint32_t index, uint32_t rows, const char* table) {
  if (index < rows) return false;
  DebugPrint("cedar: the object at 0x%08x of type %u names row %u of %s, which has %u; it goes back to its pool\n",
             unsigned(o), unsigned(rd8(o + kObjType)), unsigned(index), table, unsigned(rows));
  // After this the object belongs to its pool again, so a caller that gets true has to return
  // without writing to it.
  FreeByLetter(o);
  return true;
}

int16_t SurfaceLimit(int32_t top, int16_t stand, int16_t low) {
  return int16_t(top + ((rd8(cedar_player() + kObjHits) & cp::kCrouched) ? low : stand));
}

void RaiseTo(int16_t limit) {
  const uint32_t p = cedar_player();
  // The gap is measured on the y copy but added to the player's own y: with y 100, copy 98 and
  // limit 110, y becomes 112.
  wr16(p + kObjY + 2, U16(Y(p) + limit - PlayerCopyY()));
}

void ClearMotion(uint32_t o) {
  for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(o + f, 0);
}

void PutOn(int16_t limit) {
  const uint32_t p = cedar_player();
  RaiseTo(limit);
  ClearMotion(p);
  wr8(p + kObjState, (rd8(p + kObjState) | cp::kOnSurface) & ~cp::kInAir);
}

void LetGo() {
  const uint32_t p = cedar_player();
  wr8(p + kObjState, rd8(p + kObjState) & ~cp::kOnSurface);
}

// Offsets run from the widened box's left and lower edges. With half width 16, width 32 and a
// player half width of 8, w is 48, and a player box centred 20 to the left gives dx 4; at 25 to
// the left dx wraps to 65535 and is outside.
BoxHit BoxTest(uint32_t o, bool keep) {
  const uint32_t p = cedar_player();
  const int8_t box_y = int8_t(rd8(p + 28)), box_x = int8_t(rd8(p + 29)), half_h = int8_t(rd8(p + 30)),
               half_w = int8_t(rd8(p + 31));
  BoxHit b{};
  const int16_t hw = int16_t(I16(o + 80) + half_w);
  b.w = U16(I16(o + 82) + 2 * half_w);
  // keep overwrites +68 to +75, so an object with fields of its own there has to pass false.
  if (keep) {
    wr16(o + 68, U16(hw));
    wr16(o + 70, b.w);
  }
  b.dx = U16(box_x + PlayerCopyX() - X(o) + hw);
  // On this return h and dy stay 0 and the kept words at +72 and +74 are not refreshed, so they
  // count only when dx is under w.
  if (b.dx >= b.w) return b;
  const int16_t hh = int16_t(I16(o + 84) + half_h);
  b.h = U16(I16(o + 86) + 2 * half_h);
  if (keep) {
    wr16(o + 72, U16(hh));
    wr16(o + 74, b.h);
  }
  b.dy = U16(box_y + PlayerCopyY() - Y(o) + hh);
  b.inside = b.dy < b.h;
  return b;
}

void SetSizes(uint32_t o, const cp::BoxSize& s) {
  wr16(o + 80, U16(s.half_w));
  wr16(o + 82, U16(s.w));
  wr16(o + 84, U16(s.half_h));
  wr16(o + 86, U16(s.h));
}

void PushDown(uint16_t dy) {
  const uint32_t p = cedar_player();
  wr16(p + kObjY + 2, U16(Y(p) - dy));
  wr16(p + kObjSpeedY, 0);
}

bool PushSideways(const BoxHit& b) {
  const uint32_t p = cedar_player();
  int32_t move;
  // With w 48, dx 0 to 3 moves him left to dx 0, while 44 to 47 moves him right to dx 48, the
  // first value outside.
  if (b.dx < 4) {
    move = -int32_t(b.dx);
  } else if (b.dx >= U16(b.w - 4)) {
    move = -(int32_t(b.dx) - int32_t(b.w));
  } else {
    return false;
  }
  wr16(p + kObjX + 2, U16(X(p) + move));
  if (AirState() == 2) {
    wr16(p + kObjSpeedX, 0);
    wr16(p + kObjAccelY, 0);
  }
  return true;
}

uint32_t Linked(bool active) {
  if (rd8(cedar_wram(kWrRider2Flag)) == 0) return 0;
  const uint32_t r = rd32(cedar_wram(kWrRider2));
  if (r == 0 || (active && rd8(r + kObjState) == 0)) return 0;
  return r;
}

void HoldType3(uint32_t f) {
  cedar_cpu.a0 = f;
  switch (rd8(f + kObjVariant)) {
    case 1:
      cedar_spawn_init_kind_b();
      break;
    case 2:
      break;
    default:
      cedar_spawn_init_state();
      break;
  }
}

void WalkwayCarry(uint32_t o, const Walkway& w, uint8_t number, uint8_t copy) {
  const bool near = In(PlayerCopyX() - X(o), Window{8, 7});
  // A nonzero copy means the player already had footing on the row: the near object reports its
  // number, and one that is not near changes nothing while he is inside the hold range.
  if (copy != 0) {
    if (AirState() != 0) {
      LetGo();
      wr8(cedar_wram(w.footing), 0);
    } else if (near) {
      wr8(cedar_wram(w.under), number);
      return;
    }
    const uint16_t px = uint16_t(PlayerCopyX());
    if (px >= w.hold_from && px <= w.hold_to) return;
    if (w.let_go_outside) LetGo();
    wr8(cedar_wram(w.under), 0);
    return;
  }
  // A landing below sets just the footing; the number is filled in on a later frame by the branch
  // above, once the copy is nonzero.
  wr8(cedar_wram(w.under), 0);
  if (!near) return;
  const int16_t top = SurfaceLimit(Y(o), w.stand, w.low);
  // A player higher than the top is left to fall until his y has come down to it.
  if (uint16_t(PlayerCopyY()) > uint16_t(top)) return;
  PutOn(top);
  wr8(cedar_wram(w.footing), 2);
}

}  // namespace cedar_stage
