// The type-69 hazard boxes and trigger zones (foes.h): objects that draw
// nothing. A hazard box's boxes come from its subtype and it is tested
// against the shots and the player one frame in eight; a trigger zone
// hands a player who enters its rectangle to the release routine. Both end
// once the view has left them behind.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;

constexpr uint32_t kZoneX = 68, kZoneW = 70, kZoneY = 72, kZoneH = 74, kFlag = 76, kBoxX = 80, kBoxW = 82, kBoxY = 84,
                   kBoxH = 86;
// The player's box: y offset, x offset, y half-size, x half-size.
constexpr uint32_t kPlBoxY = 28, kPlBoxX = 29, kPlHalfY = 30, kPlHalfX = 31;

void Setup(CedarRoutine run) {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, run);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjSize, 17);
  wr8(o + kObjCollide, 128);
  wr8(o + kObjType, cf::kBoxType);
}

int8_t PlayerByte(uint32_t field) { return int8_t(rd8(cedar_player() + field)); }

// Far behind the view: up a vertical stage (the player's +47 set) by y and
// the word +72, else by x and the word +68.
void Behind(uint32_t o) {
  uint16_t d;
  int16_t far;
  if (rd8(cedar_player() + kPlArea) != 0) {
    d = uint16_t(cs::Y(o) + rd16(o + kZoneY) - cs::ScrollY());
    far = cf::kBoxBehindY;
  } else {
    d = uint16_t(cs::ScrollX() - (cs::X(o) + rd16(o + kZoneX)));
    far = cf::kBoxBehindX;
  }
  if (d > uint16_t(far) && d <= 32767) cs::SetState(o, 6);
}

void Collide(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_collide();
}

void HazardStart() {
  const uint32_t o = cedar_cpu.a1;
  cs::Next(o);
  wr8(o + kFlag, 0);
  // Measured from its own place: the words the behind test reads are
  // cleared, not left from the record's last user.
  wr16(o + kZoneX, 0);
  wr16(o + kZoneY, 0);
  const uint8_t sub = rd8(o + kObjVariant);
  wr8(o + kObjHitBox, uint8_t(sub - 49));
  wr8(o + kObjBox, uint8_t(sub + 84));
  wr8(o + kObjCollide, 10);
}

void HazardActive() {
  const uint32_t o = cedar_cpu.a1;
  if (!cs::Beat(cedar_cpu.d7, 7)) return;
  Collide(o);
  cedar_cpu.a1 = o;
  cedar_obj_touch_player();
  Behind(o);
}

void HazardFree() {
  const uint32_t o = cedar_cpu.a1;
  if (rd8(o + kObjPool) == 'C') return cedar_obj_free_c();
  cedar_obj_free_e();
}

void ZoneStart() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t sub = rd8(o + kObjVariant);
  if (cs::Refused(o, sub, cf::kZones, "the zone table")) return;
  cs::Next(o);
  wr8(o + kFlag, 0);
  const cf::ZoneBox& z = cf::cedar_zone_boxes[sub];
  wr16(o + kBoxX, cs::U16(z.x));
  wr16(o + kBoxW, cs::U16(z.w));
  wr16(o + kBoxY, cs::U16(z.y));
  wr16(o + kBoxH, cs::U16(z.h));
  wr8(o + kObjBox, uint8_t(sub + 84));
  wr8(o + kObjCollide, 8);
}

void ZoneActive() {
  const uint32_t o = cedar_cpu.a1;
  if (cs::Beat(cedar_cpu.d7, 7)) Collide(o);
  const int16_t w = PlayerByte(kPlHalfX);
  wr16(o + kZoneX, cs::U16(cs::I16(o + kBoxX) + w));
  wr16(o + kZoneW, cs::U16(cs::I16(o + kBoxW) + 2 * w));
  const uint16_t dx = uint16_t(PlayerByte(kPlBoxX) + cs::PlayerCopyX() - cs::X(o) + cs::I16(o + kZoneX));
  if (dx < rd16(o + kZoneW)) {
    const int16_t v = PlayerByte(kPlHalfY);
    wr16(o + kZoneY, cs::U16(cs::I16(o + kBoxY) + v));
    wr16(o + kZoneH, cs::U16(cs::I16(o + kBoxH) + 2 * v));
    const uint16_t dy = uint16_t(PlayerByte(kPlBoxY) + cs::PlayerCopyY() - cs::Y(o) + cs::I16(o + kZoneY));
    const bool struck = rd8(cedar_player() + kObjState) & 8;
    if (dy < rd16(o + kZoneH) && !struck && rd8(cedar_wram(cf::kWrActionHold)) == 0) {
      cs::InstallRelease();
      wr8(cedar_wram(cedar_stage::kWrPlayStop), 255);
      cs::Next(o);
    }
  }
  Behind(o);
}

void ZoneFree() {
  const uint32_t o = cedar_cpu.a1;
  if (rd8(o + kObjPool) == 'C') cedar_obj_free_c();
  cedar_cpu.a1 = o;
  // The pool-E return does nothing unless the letter is 'E'.
  if (rd8(o + kObjPool) == 'E') cedar_obj_free_e();
}

}  // namespace

void cedar_hazard_setup() { Setup(cedar_hazard_run); }
void cedar_zone_setup() { Setup(cedar_zone_run); }
void cedar_hazard_run() { cs::Dispatch(cedar_cpu.a1, {HazardStart, HazardActive, HazardFree, HazardFree}); }
void cedar_zone_run() { cs::Dispatch(cedar_cpu.a1, {ZoneStart, ZoneActive, ZoneFree, ZoneFree}); }
