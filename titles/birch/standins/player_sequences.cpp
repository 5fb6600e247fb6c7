// Stand-in for the sequences the character modules hand over to until
// they are built: the level-up (the level is raised at once, without its
// pose), the round-end walks (a player has walked as soon as the round
// ends), the hold (let go at once), the ending's player and riding (shown
// where they stand); and the stage's background collision, which keeps
// objects where they are.
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

void LevelUpStart(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kLevelUpPending, 0);
  wr8(p + pl::kLevel, (rd8(p + pl::kLevel) + 1) & 15);
  cpu.a0 = p;
  birch_player_by_character();
  wr16(p + kVitality, kVitalityFull);
  wr16(p + kVitalityShown, kVitalityFull);
  cpu.a0 = p;
  birch_hud_draw_strip();
  cpu.a0 = p;
  birch_hud_draw_vitality();
  wr8(p + kStatus, 1);
  Show(p);
}

void LevelUpRun(const Pl& x) {
  wr8(x.p + kLevelUpActive, 0);
  Show(x.p);
}

void RoundEndStart(const Pl& x, uint32_t) {
  wr8(x.p + pl::kRoundEndActive, 1);
  wr8(x.p + pl::kRoundEndDone, 1);
  Show(x.p);
}

// Standing still until the stage's set-up clears the round's end.
void RoundEndRun(const Pl& x) {
  const uint32_t a5 = BirchA5();
  if (((rd16(a5 + kStageTransition) | rd8(a5 + kRoundEndByte)) & 1) != 0) return Show(x.p);
  wr8(x.p + pl::kRoundEndActive, 0);
  wr8(x.p + pl::kRoundEndDone, 0);
  ToIdle(x.p);
}

void HeldRun(const Pl& x) {
  wr8(x.p + pl::kHeld, 0);
  Show(x.p);
}

void EndingRun(const Pl& x) { Show(x.p); }
void Ride(const Pl& x) { Show(x.p); }

}  // namespace birch::chr

// The players are kept on the screen and in the field's depth.
__attribute__((weak)) void birch_bg_collide() {
  using namespace birch;
  const uint32_t o = cpu.a0, first = BirchA5() + kPlayers;
  cpu.d0 = 0;  // d0 = 1 when the object was pushed
  if (o < first || o >= first + 3 * kPlayerBytes) return;
  const int32_t left = sx16(rd16(BirchA5() + kCameraX)) + 16;
  const int32_t x = sx16(rd16(o + kObjX)), z = sx16(rd16(o + kObjZ));
  if (x < left || x > left + 352) wr32(o + obj::kX, uint32_t(x < left ? left : left + 352) << 16), cpu.d0 = 1;
  if (z < 20 || z > 90) wr32(o + obj::kZ, uint32_t(z < 20 ? 20 : 90) << 16), cpu.d0 = 1;
}
