// The rising floor of stage 3's first section: a controller and twelve
// pieces it runs itself. The floor rises with the view, 48 pixels above
// its bottom, carries the player and holds the thrown body and pool F's
// type-3 objects on its top; its pieces keep to 48-pixel slots by the
// scroll position and refresh six cells of the second plane beside them.
// With fewer than twelve free pool-E records it takes what it can and runs
// only those.
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;

constexpr uint32_t kPieces = 80, kController = 80, kPieceNumber = 72, kAltPattern = 96, kCellPhase = 66,
                   kCellOffset = 70;
constexpr cedar_group::Group kGroup12{kPieces, cp::kFloorPieces, kPoolE};
constexpr int16_t kFloorX = 1920;
constexpr uint16_t kRisen = 1536;

uint32_t Piece(uint32_t c, int k) { return cedar_group::Child(c, kGroup12, k); }
void Count(int step) { wr8(cedar_wram(cp::kWrFloorCount), rd8(cedar_wram(cp::kWrFloorCount)) + uint32_t(step)); }
uint32_t Held(uint32_t c) {
  uint32_t n = 0;
  for (int k = 0; k < cp::kFloorPieces; ++k) n += Piece(c, k) != 0;
  return n;
}

void SlotPlace(uint32_t piece) {
  const uint32_t band = (cs::ScrollX() >> 7) & 15;
  const uint8_t k = rd8(piece + kPieceNumber);
  wr16(piece + kObjX + 2, cs::U16(cp::FloorSlotX(cp::cedar_floor_slots[band * cp::kFloorPieces + k])));
  cs::Draw(piece);
}

// A visible piece brings six cells of the second plane beside it to the
// front (their attribute bits 7-8 into bits 5-6), one row of them a frame.
void CellStep(uint32_t piece) {
  if (rd16(piece + kCellPhase) == 0) {
    wr16(piece + kCellPhase, 2);
    wr16(piece + kCellOffset, 0);
  }
  if (rd8(piece + kObjVisible) == 0) return;
  const uint32_t p = (rd16(cedar_wram(kWrScroll2Y)) + 176 + rd16(piece + kCellOffset)) & 0x3ff;
  const uint32_t q = cs::U16(cs::X(piece) - 48);
  uint32_t off = ((p >> 8) & 3) * 4096 + ((q >> 4) & 63) * 64 + ((p >> 4) & 15) * 4;
  const uint32_t page = off & 0xf000;
  for (int i = 0; i < 6; ++i) {
    const uint32_t at = cedar_image_addr(kCedarPlane2 + off) + 2;
    const uint16_t attr = uint16_t(rd16(at));
    wr16(at, uint16_t((attr & ~0x60u) | ((attr >> 2) & 0x60u)));
    off = ((off + 64) & 4095) + page;
  }
  const uint16_t next = uint16_t(rd16(piece + kCellOffset) + 16);
  wr16(piece + kCellOffset, next >= 80 ? 0 : next);
}

void PieceStep(uint32_t piece, uint32_t d7) {
  const uint32_t c = rd32(piece + kController);
  cedar_cpu.d7 = d7;
  switch (cs::State(piece)) {
    case 0: {
      cs::SetState(piece, 2);
      wr8(piece + kObjKind, 'C');
      wr8(piece + kObjType, 40);
      wr32(piece + kObjFrames, Addr(cp::cedar_floor_gfx));
      const uint8_t pattern = (rd8(piece + kObjVariant) & 2) ? 1 : 0;
      cs::SetPattern(piece, pattern);
      wr8(piece + kObjSize, 19);
      wr8(piece + kAltPattern, pattern + 2u);
      wr8(piece + kPieceNumber, rd8(piece + kObjVariant) >> 1);
      wr16(piece + kObjY + 2, cs::U16(cs::Y(c)));
      SlotPlace(piece);
      break;
    }
    case 2:
      if (rd16(cedar_wram(cp::kWrAltLook)) != 0) cs::SetPattern(piece, rd8(piece + kAltPattern));
      wr16(piece + kObjY + 2, cs::U16(cs::Y(c)));
      if (cs::Beat(d7, 7)) {
        SlotPlace(piece);
      } else {
        cs::Draw(piece);
      }
      break;
    default:
      break;
  }
  CellStep(piece);
}

void EachPiece(uint32_t c) { cedar_group::Run(c, kGroup12, true, PieceStep); }

void FloorStep(uint32_t c) {
  const int16_t top = cs::SurfaceLimit(cs::Y(c), 39, 31);
  const uint16_t px = uint16_t(cs::PlayerCopyX());
  if (rd8(c + cs::kObjSub) == 0) {
    if (px < uint16_t(kFloorX) && uint16_t(top) >= uint16_t(cs::PlayerCopyY())) {
      cs::PutOn(top);
      cs::SetSub(c, 2);
      wr8(cedar_wram(cp::kWrPlayerOnFloor), 1);
    }
  } else if (cs::AirState() == 0 && px < uint16_t(kFloorX)) {
    cs::RaiseTo(top);
  } else {
    cs::LetGo();
    cs::SetSub(c, 0);
    wr8(cedar_wram(cp::kWrPlayerOnFloor), 0);
  }
  const int16_t cy = cs::Y(c);
  if (const uint32_t r = cs::Linked(); r != 0 && uint16_t(cs::X(r)) < uint16_t(kFloorX)) {
    if (cs::U16(cs::Y(r) - 36) < uint16_t(cy)) {
      wr16(r + kObjY + 2, cs::U16(cy + 36));
      wr8(r + 75, 0);
    }
  }
  cs::WalkType3(kObjActive, [&](uint32_t f) {
    if (uint16_t(cs::X(f)) < uint16_t(kFloorX) && cs::U16(cs::Y(f) - 16) < uint16_t(cy)) {
      wr16(f + kObjY + 2, cs::U16(cy + 16));
      cs::HoldType3(f);
    }
    return true;
  });
  EachPiece(c);
}

}  // namespace

void cedar_floor_start() {
  CedarCpuState& r = cedar_cpu;
  const uint32_t c = r.a1;
  Count(1);
  cs::CommonStart(c, cedar_floor_run);
  wr8(c + kObjCollide, 0x80);
  wr8(c + kObjType, 40);
  for (int k = 0; k < cp::kFloorPieces; ++k) {
    cedar_obj_alloc_e();
    r.a1 = c;
    if ((r.d0 & 0xffff) == 0) break;
    const uint32_t piece = r.a0;
    Count(1);
    wr8(piece + kObjVariant, uint8_t(2 * k));
    wr32(piece + kController, c);
    wr32(c + kPieces + 4 * uint32_t(k), piece);
  }
}

void cedar_floor_run() {
  CedarCpuState& r = cedar_cpu;
  const uint32_t c = r.a1;
  // The pieces count among the pool's used records but are never found
  // active: the pass stops as many records earlier.
  r.d7 = (r.d7 & ~0xffu) | ((r.d7 - Held(c)) & 0xff);
  switch (cs::State(c)) {
    case 0:
      cs::SetState(c, 2);
      wr16(c + kObjY + 2, cs::U16(cs::ScrollY() + 48));
      wr16(c + kObjX + 2, cs::U16(kFloorX));
      EachPiece(c);
      return;
    case 2: {
      wr16(c + kObjY + 2, cs::U16(cs::ScrollY() + 48));
      if (cs::ScrollY() >= kRisen) {
        cs::SetState(c, 4);
        wr8(cedar_player() + kPlArea, 1);
        cedar_player_state_apply();
        cedar_timer_reset();
      } else if (rd8(cedar_wram(kWrInGame)) != 0 && !(rd8(cedar_wram(kWrFrameCounter)) & 16)) {
        cedar_pad_set_actuator(int32_t(rd8(cedar_wram(kWrPlayer2Active))) * 16, 1, 2, 60);
      }
      r.a1 = c;
      FloorStep(c);
      return;
    }
    case 4:
      if (cs::U16(cs::X(c) + 256) < cs::ScrollX()) cs::SetState(c, 6);
      FloorStep(c);
      return;
    case 6:
      Count(-1);
      cedar_group::Free(c, kGroup12, [](uint32_t) { Count(-1); });
      return;
    default:
      return;
  }
}
