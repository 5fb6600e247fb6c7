// The collapsing bridge of stage 9: a head that owns fifteen links drawn
// into the second plane. The player stands on the links; the stage's
// objects name a group, and its links shake, crumble through their tile
// pictures dropping debris, and settle. The head runs its links itself;
// when it cannot hold all fifteen, or its pass count runs out, it frees
// itself with the links it holds.
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

constexpr uint32_t kLinks = 68;
constexpr cedar_group::Group kGroup15{kLinks, cp::kBridgeLinks, kPoolE};
// Link fields.
constexpr uint32_t kPictureTimer = 16, kFooting = 66, kTimer = 68, kWait = 70, kBlockX = 80, kRows = 82, kBlock = 84,
                   kPicture = 88, kGroup = 96;

uint32_t Link(uint32_t head, int i) { return cedar_group::Child(head, kGroup15, i); }
int Index(uint32_t l) { return rd8(l + kObjVariant) / 2; }
uint8_t Mask() { return rd8(cedar_wram(cp::kWrCollapseMask)); }
using cs::CountDown;

// The head and the links it holds back to pool E.
void FreeAll(uint32_t head) { cedar_group::Free(head, kGroup15); }

void PutBlock(uint32_t l) {
  cedar_cpu.a1 = l;
  cedar_strip_draw_obj();
}

void Picture(uint32_t l) {
  if (CountDown(l + kPictureTimer)) {
    wr8(l + kPictureTimer, 8);
    wr32(l + kPicture, rd32(l + kPicture) + 4);
    const uint32_t block = rd32(rd32(l + kPicture));
    if (block == 0) {
      cs::SetSub(l, 8);
    } else {
      wr32(l + kBlock, block);
    }
  }
  PutBlock(l);
}

void Debris(uint32_t l, uint32_t d7) {
  if (!cs::Beat(d7, 15)) return;
  cedar_cpu.a1 = l;
  cedar_spawn_b_debris();
}

bool Over(uint32_t l) { return cs::In(cs::PlayerCopyX() - cs::X(l), cs::Window{23, 22}); }

void Contact(uint32_t l) {
  const uint32_t footing = cedar_wram(cp::kWrBridgeFooting);
  if (rd8(l + kFooting) == 0) {
    if (Over(l) && uint16_t(cs::SurfaceLimit(cs::Y(l), 39, 31)) >= uint16_t(cs::PlayerCopyY())) {
      wr8(l + kFooting, 2);
      wr8(footing, 1);
    }
  } else if (cs::AirState() == 0 && Over(l)) {
    wr8(footing, 1);
  } else {
    wr8(l + kFooting, 0);
  }
  const int16_t y = cs::Y(l);
  if (const uint32_t r = cs::Linked()) {
    if (cs::U16(cs::X(r) - cs::X(l) + 16) < 32 && cs::U16(cs::Y(r) - 36) < uint16_t(y)) {
      wr16(r + kObjY + 2, cs::U16(y + 36));
      wr8(r + 75, 0);
    }
  }
  cs::WalkType3(kObjActive, [&](uint32_t f) {
    if (cs::U16(cs::X(f) - cs::X(l) + 16) < 32 && cs::U16(cs::Y(f) - 16) < uint16_t(y)) {
      wr16(f + kObjY + 2, cs::U16(y + 16));
      cs::HoldType3(f);
    }
    return true;
  });
}

void LinkStep(uint32_t l, uint32_t d7) {
  const int i = Index(l);
  switch (Sub(l)) {
    case 0: {
      const uint8_t group = rd8(cedar_wram(cp::kWrCollapseGroup));
      if (group != 0 && group == rd8(l + kGroup)) {
        cs::SetSub(l, 2);
        wr8(l + kTimer, rd8(cedar_wram(cp::kWrCollapseDelay)));
        if (i < 8) wr8(cedar_wram(cp::kWrCollapseMask), Mask() | (1u << i));
        cedar_snd_req_86();
      }
      Contact(l);
      break;
    }
    case 2:
      if (CountDown(l + kTimer)) {
        cs::SetSub(l, 4);
        wr8(l + kTimer, 10);
      }
      Contact(l);
      break;
    case 4:
      Picture(l);
      Contact(l);
      if (CountDown(l + kTimer)) {
        cs::SetSub(l, 6);
        wr8(l + kFooting, 0);
      }
      Debris(l, d7);
      break;
    case 6:
      Picture(l);
      Debris(l, d7);
      break;
    case 8: {
      // Links 0-2 settle once the link to their right has collapsed, link
      // 3 once link 2 has; the others at once.
      const int right = i < 3 ? i + 1 : i == 3 ? 2 : -1;
      if (right < 0 || (Mask() >> right) & 1) {
        cs::SetSub(l, 10);
        if (right >= 0) wr16(l + kRows, 1);
      }
      PutBlock(l);
      break;
    }
    case 10:
      PutBlock(l);
      break;
    case 12:
      Contact(l);
      break;
    default:
      break;
  }
  if (rd8(cedar_wram(cp::kWrContactOnly)) != 0) cs::SetSub(l, 12);
}

void LinkRun(uint32_t l, uint32_t d7) {
  switch (cs::State(l)) {
    case 0: {
      const cp::BridgeLink& t = cp::cedar_bridge_links[Index(l)];
      cs::SetState(l, 2);
      wr16(l + kWait, cs::U16(Index(l) < 3 ? cp::cedar_bridge_waits[Index(l)] : 0));
      wr16(l + kBlockX, cs::U16(t.block_x));
      wr16(l + kRows, cs::U16(t.rows_minus_1));
      wr8(l + kGroup, t.group);
      wr8(l + kTimer, 8);
      wr8(l + kPictureTimer, 8);
      const uint32_t seq = Addr(cp::cedar_bridge_sequences[t.sequence]);
      wr32(l + kPicture, seq);
      wr32(l + kBlock, rd32(seq));
      LinkStep(l, d7);
      return;
    }
    case 2:
      LinkStep(l, d7);
      return;
    default:
      return;
  }
}

void HoldPlayer(uint32_t head) { cs::RaiseTo(cs::SurfaceLimit(cs::Y(head), 39, 31)); }

void Init() {
  const uint32_t head = cedar_cpu.a1;
  cs::SetState(head, 2);
  wr16(cedar_wram(cp::kWrCollapseMask), 0x8000);
  for (int i = 0; i < cp::kBridgeLinks; ++i) {
    const uint32_t l = Link(head, i);
    wr8(l + kObjVariant, uint8_t(2 * i));
    wr16(l + kObjX + 2, cs::U16(112 + 32 * i));
    wr16(l + kObjY + 2, 32);
  }
}

void Step() {
  const uint32_t head = cedar_cpu.a1;
  const uint32_t footing = cedar_wram(cp::kWrBridgeFooting);
  wr8(footing, 0);
  cedar_group::Run(head, kGroup15, false, LinkRun);
  if (Sub(head) == 0) {
    if (rd8(footing) == 0) return;
    cs::SetSub(head, 2);
    cs::PutOn(cs::SurfaceLimit(cs::Y(head), 39, 31));
    return;
  }
  if (rd8(footing) != 0) return HoldPlayer(head);
  cs::SetSub(head, 0);
  cs::LetGo();
}

void Free() { FreeAll(cedar_cpu.a1); }

}  // namespace

void cedar_obj_bridge_start() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t head = c.a1;
  if (!cedar_group::Take(head, kGroup15, cp::kBridgeLinks)) return FreeAll(head);
  cs::CommonStart(head, cedar_obj_bridge_run);
  wr8(head + kObjCollide, 128);
  wr8(head + kObjType, 82);
}

void cedar_obj_bridge_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t head = c.a1;
  // The fifteen links count among the pool's used records but are never
  // found active.
  if (cedar_group::Lower(kGroup15) < 0) return FreeAll(head);
  cs::Dispatch(head, {Init, Step, Free, Free});
}
