// The drop records and the carried-item spawner (items/drops.h).
#include "titles/cedar/items/drops.h"

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }

uint32_t ActiveRecord() {
  return cedar_wram(rd8(cedar_wram(kWrPlayer2Active)) != 0 ? kWrDropRecord2 : kWrDropRecord1);
}

// Counts the record's byte down; true when it reached 0.
bool CountDown(uint32_t r, uint32_t byte) {
  wr8(r + byte, rd8(r + byte) - 1u);
  return rd8(r + byte) == 0;
}

}  // namespace

void cedar_drop_record_reset() {
  for (uint32_t k = 0; k < sizeof kDropResetValues; ++k) wr8(C().a5 + kDropRequests + k, kDropResetValues[k]);
}

void cedar_player_records_update() {
  CedarCpuState& c = C();
  c.a5 = cedar_wram(kWrDropRecord1);
  cedar_drop_record_reset();
  for (uint32_t k = 0; k < kDropRecordBytes; k += 4) wr32(cedar_wram(kWrDropRecord2) + k, rd32(c.a5 + k));
}

void cedar_player_record_select() {
  C().a5 = ActiveRecord();
  cedar_drop_record_reset();
}

void cedar_player_spawn_timed() {
  CedarCpuState& c = C();
  const uint32_t enemy = c.a1, r = ActiveRecord(), p = cedar_player();
  c.a5 = r;
  c.a4 = p;
  // One item out at a time, except where the stage and area bytes add up
  // to 3; while one is out the requests are not even counted.
  if (rd8(p + kPlStage) + rd8(p + kPlArea) != 3 && rd8(cedar_wram(kWrDropOut)) != 0) return;
  if (!CountDown(r, kDropRequests)) return;
  wr8(r + kDropRequests, kDropResetValues[0]);
  cedar_obj_alloc_d();
  c.a1 = enemy;
  c.a5 = r;
  c.a4 = p;
  // Pool D empty: the request is lost, its countdown already restarted.
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t item = c.a0;
  wr8(cedar_wram(kWrDropOut), 1);
  wr8(item + obj_state, kObjActive);
  wr8(item + obj_plain, 1);
  wr8(item + obj_family, 0);
  wr16(item + obj_x + 2, rd16(enemy + obj_x + 2));
  wr16(item + obj_y + 2, rd16(enemy + obj_y + 2));
  wr32(item + kItemCarrier, enemy);
  wr8(enemy + kCarrierHolds, 1);
  uint8_t kind = kItemKind200;
  // The counter item wins: the other countdowns wait for the next item.
  if (CountDown(r, kDropCounterLeft)) {
    kind = kItemKindCounter;
    wr8(r + kDropCounterValue, rd8(r + kDropCounterValue) + kDropCounterStep);
    wr8(item + kItemCounterByte, rd8(r + kDropCounterValue));
  } else if (CountDown(r, kDrop500Left)) {
    kind = kItemKind500;
    wr8(r + kDrop500Left, rd8(r + kDrop500Restart));
  } else if (CountDown(r, kDropModeLeft)) {
    kind = kItemKindMode;
    wr8(r + kDropModeLeft, rd8(r + kDropModeRestart));
  }
  wr8(item + obj_variant, kind);
}
