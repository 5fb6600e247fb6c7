// The stage gate (pool C type 0): it waits for the play field to scroll to
// it, then for a player walking through it; the opener gets 1000 points,
// the background block of the gate is rebuilt open, the gate plays its
// opening and goes. The exit gate (variant 2) stops the clock and ends the
// round once every player is through.
#include "titles/birch/birch.h"
#include "titles/birch/data/stage_objects.h"
#include "titles/birch/play/effect_anims.h"

namespace {

using namespace birch;

constexpr uint32_t kRoutine = 2, kStep = 3, kOpener = 28, kList = 176, kColumns = 180, kRows = 182, kTrigger = 184;
constexpr uint32_t kY = 20, kAttackBox = 36, kFlags = 38, kDuration = 56, kOwner = 60, kHandle = 110;
constexpr uint32_t kScreenLockFlag = 4303, kExitOpen = 4297;
constexpr uint32_t kGateScore = 28 * 4;  // the score table's 1000 points

// The gate line's X offset by variant, and whether the variant plays the
// first animation.
constexpr int16_t kLineOffsets[6] = {42, 42, -4, -4, 26, 26};
constexpr bool kAnimationA[6] = {true, true, false, false, true, true};

uint32_t A5() { return BirchA5(); }
uint32_t Variant(uint32_t o) { return rd8(o + kObjVariant) < 6 ? rd8(o + kObjVariant) : 0; }

void Draw(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}

void Remove(uint32_t o) {
  wr8(o + kObjActive, 0);
  wr16(o + 2, 0);
  wr16(o + 4, 0);
  cpu.a0 = o;
  birch_obj_free_c();
}

void Init(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kObjActive, 3);
  wr8(o + kObjVisible, 1);
  wr8(o + kObjShadow, 0);
  wr8(o + kObjFacing, 0);
  wr32(o + kY, 0);
  const BirchGateVariant& v = kBirchGateVariants[Variant(o)];
  wr16(o + kTrigger, v.trigger);
  wr16(o + kColumns, v.columns);
  wr16(o + kRows, v.rows);
  wr32(o + kList, v.cells);
  wr8(o + 6, 8);
}

// The candidate's front (its X and its attack box's first word) has reached
// the gate's line, which slants back with depth.
bool Crossed(uint32_t gate, uint32_t candidate) {
  const int16_t z = int16_t(rd16(candidate + kObjZ));
  const uint32_t variant = Variant(gate);
  if (z < 32 || (variant >= 4 && z >= 80)) return false;
  const uint32_t box = rd16(candidate + kAttackBox);
  if (box == 0 || box / 4 >= birch_box_tables.attack_count) return false;
  const int16_t line = int16_t(rd16(gate + kObjX) + kLineOffsets[variant] + 192 - 2 * z);
  const int16_t front = int16_t(rd16(candidate + kObjX) + birch_box_tables.attack[box / 4][0]);
  return front >= line;
}

// The opener: a player facing right whose attack object has crossed, the
// lower index first; else the rider of a mount that has.
uint32_t FindOpener(uint32_t o) {
  const uint32_t a5 = A5();
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t player = a5 + kPlayers + n * kPlayerBytes;
    wr8(o + kOpener, uint8_t(n));
    if ((rd8(player) & 1) == 0 || rd8(player + kObjFacing) != 0) continue;
    if (Crossed(o, a5 + kCharacterObjects + n * kObjectBytes)) return player;
  }
  for (uint32_t m = 0; m < 2; ++m) {
    const uint32_t aux = a5 + kAuxObjects + m * kObjectBytes;
    if (rd8(aux) != 1 || rd8(aux + kObjVisible) == 0 || !Crossed(o, aux)) continue;
    const uint32_t owner = BirchHandleAddr(rd16(aux + kOwner));
    if (rd8(owner + kObjNoCompanion) != 0 || rd8(owner) != 1) continue;
    wr8(o + kOpener, rd8(owner + kPlSlot));
    return owner;
  }
  return 0;
}

void Wait(uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(o + kStep) == 0) {
    if (rd16(a5 + kCameraX) < rd16(o + kTrigger)) return;
    if (Variant(o) <= 1 && rd8(a5 + kScreenLockFlag) == 0) return;
    wr8(o + kStep, 2);
    return;
  }
  const uint32_t opener = FindOpener(o);
  if (opener == 0) return;
  if (Variant(o) <= 1) wr8(a5 + kScreenLockFlag, 0);
  wr8(o + 8, 0);
  wr16(o + kHandle, BirchHandleOf(opener));
  cpu.a0 = o;
  birch_obj_post_hit();
  birch_sound(82);
  wr8(o + kStep, 0);
  wr8(o + kRoutine, 4);
  cpu.a0 = o;
  cpu.a6 = opener;
  cpu.d1 = kGateScore;
  birch_spawn_score_popup();
}

// The gate's block of scroll layer 2 rebuilt from its cell list: columns
// wrap within their band of the map.
void Build(uint32_t o) {
  wr8(o + kStep, 2);
  const uint32_t map = BirchImageAddr(kScroll2Map);
  const uint32_t first = (rd16(o + kObjX) / 16) % 64, top = rd16(o + kObjZ) / 16;
  uint32_t list = rd32(o + kList);
  for (uint32_t c = 0; c <= rd16(o + kColumns); ++c) {
    const uint32_t column = (first + c) % 64;
    for (uint32_t r = 0; r <= rd16(o + kRows); ++r) {
      const uint32_t row = (top + r) % 64;
      const uint32_t at = map + (row / 16) * 4096 + column * 64 + (row % 16) * 4;
      wr16(at, kBlank2 + rd16(list));
      wr16(at + 2, (rd16(at + 2) & 0x3E0) | rd16(list + 2));
      list += 4;
    }
  }
  wr16(o + kObjZ, 96);
  wr16(o + kObjHeight, uint32_t(-96));
  cpu.a0 = o;
  cpu.d0 = 0;
  cpu.a4 = BirchGateAnimTable(kAnimationA[Variant(o)]);
  birch_anim_select();
  Draw(o);
  if (Variant(o) == 2) {
    wr8(A5() + kExitOpen, 1);
    birch_sound(29);
  }
}

void Animate(uint32_t o) {
  cpu.a0 = o;
  birch_anim_tick();
  if ((rd8(o + kFlags) & 0x80) == 0) return Draw(o);
  if (rd16(o + kDuration) == 1) {
    if (Variant(o) != 2) return Remove(o);
    wr8(A5() + kClockStop, 1);
    wr8(o + kStep, 4);
    return;
  }
  if ((rd8(A5() + kGameFrameCounter) & 1) != 0) Draw(o);
}

void Exit(uint32_t o) {
  birch_all_players_flag();
  if (cpu.d0 != 0) return;
  birch_round_end();
  Remove(o);
}

}  // namespace

void birch_gate() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0: return Init(o);
    case 1: return Wait(o);
    case 2:
      switch (rd8(o + kStep) / 2) {
        case 0: return Build(o);
        case 1: return Animate(o);
        default: return Exit(o);
      }
    default: return Remove(o);
  }
}
