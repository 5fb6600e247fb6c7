// Stand-in until CEDAR program IV replaces this file: the way a stage goes
// on into its next area, which the program's last part holds, keeping the
// contract of the stage's areas (the record's area byte, the stage loaded
// and prepared for it, the placement list of the area). Ours: stage 5's
// first area ends where the walk's banner stood; the hero reaching it
// moves the record on to the second area, the boss arena, and the stage
// flow loads the stage for it. There he drops in at the start place's x
// onto the arena's floor, the view 192 pixels to his left; the view
// follows him both ways there, since the arena's fight goes back and
// forth over its arch. So it does on stage 7's top ground (past its second
// ladder) but while the type-71 boss fights, which holds the view: its
// flying item comes down at its target behind the place the boss falls.
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/standins/shared.h"

namespace w = cedar_walk;

namespace {

constexpr uint8_t kDownState = 8;
constexpr int16_t kViewLead = 192, kViewBack = 128;

bool InArena() {
  const uint32_t p = cedar_player();
  return rd8(p + kPlStage) == cedar_standin::kArenaStage && rd8(p + kPlArea) == 1;
}

int16_t ArenaStartX() {
  int16_t x = 0, y = 0;
  cedar_players::cedar_player_start_place(cedar_standin::kArenaStage, 1, &x, &y);
  return x;
}

}  // namespace

void cedar_standin::AreaOnward() {
  const uint32_t p = cedar_player();
  if (rd8(cedar_wram(kWrSetupAnywhere)) != 0 || rd8(cedar_wram(kWrAreaOnward)) != 0) return;
  if (rd8(p + kPlStage) != kArenaStage || rd8(p + kPlArea) != 0 || (rd8(p + kPlFlags) & kDownState)) return;
  if (int16_t(rd16(p + kObjX + 2)) < kFirstAreaEnd) return;
  wr8(p + kPlArea, 1);
  wr8(cedar_wram(kWrAreaOnward), 1);
}

bool cedar_standin::AreaStart() {
  if (!InArena()) return false;
  const uint32_t p = cedar_player();
  wr32(p + kObjX, uint32_t(uint16_t(ArenaStartX())) << 16);
  wr32(p + kObjY, uint32_t(int16_t(rd16(cedar_wram(kWrCameraY + 2))) + w::kGroundWorldY + 160) << 16);
  return true;
}

void cedar_standin::AreaCamera() {
  if (InArena()) wr16(cedar_wram(kWrCameraX + 2), uint16_t(ArenaStartX() - kViewLead));
}

int32_t cedar_standin::AreaCameraBack(int32_t hero, int32_t camera) {
  const bool top = rd8(cedar_player() + kPlStage) == w::kHighStage && hero >= w::kClimbX[1] + 32 &&
                   rd8(cedar_type_count(cedar_t71::kType)) == 0;
  const bool back = InArena() || top;
  return back && hero - camera < kViewBack ? hero - kViewBack : camera;
}
