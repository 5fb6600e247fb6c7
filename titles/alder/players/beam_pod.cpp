// The beam pod (weapon 2): it circles the ship and fires piercing shots like
// the other pods, and holding fire charges a throw that sends it out along
// its direction, up to four times its orbit, with a ring of eight orbs
// spinning about it, before it draws back. While a pod is of this kind the
// draw chain also draws its five-sprite attachment.
#include <cstring>

#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"

namespace {

// Beam pod fields.
constexpr uint32_t kLastDirection = 0x1f, kLive = 0x51, kFireCountdown = 0x52, kReach = 0x54;
constexpr uint32_t kTarget = 0x56, kCharge = 0x58, kThrow = 0x5a, kStage = 0x5b, kRingOut = 0x5d, kTouchWait = 0x5e;
// Orb fields: its phase, ring index and touch-sound wait.
constexpr uint32_t kOrbPhase = 0x1f, kOrbWait = 0x20, kOrbRing = 0x28;

constexpr uint8_t kMost[6] = {0, 3, 4, 4, 4, 5}, kFrames[6] = {0, 22, 20, 20, 18, 16};
struct OrbPlace {
  uint8_t priority, phase;
};
constexpr OrbPlace kRing[8] = {{48, 0}, {47, 4}, {46, 8}, {45, 12}, {44, 16}, {45, 20}, {46, 24}, {47, 28}};
constexpr uint8_t kDepth[32] = {48, 48, 47, 47, 47, 47, 46, 46, 46, 46, 45, 45, 45, 45, 44, 44,
                                44, 44, 45, 45, 45, 45, 46, 46, 46, 46, 47, 47, 47, 47, 48, 48};
constexpr uint8_t kRingSpeeds[13] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32};
constexpr uint8_t kAttachmentRows[32] = {0,  3,  4,  4,  5,  6,  6,  7,  7,  8,  9,  9,  10, 11, 12, 13,
                                         16, 18, 19, 20, 21, 21, 22, 22, 23, 24, 25, 26, 26, 27, 28, 28};
constexpr uint16_t kAttachmentPatterns[5] = {0x10a3, 0x10a2, 0x10a2, 0x10a3, 0x10a3};

// Attachment offsets: 29 rows of 4 phases of 5 (dx, dy). Row 0 phases 0 and
// 3 and row 3 phase 0 are the program's; the rest are placeholders of our
// own: the breathing bar of row 0, sheared a little more by each row.
struct Offset {
  int8_t dx, dy;
};
using AttachmentRows = Offset[29][4][5];
constexpr int8_t kBar[4][5] = {{-12, -7, 0, 7, 12}, {-11, -5, 2, 8, 12}, {-10, -3, 4, 10, 12}, {-8, -1, 6, 11, 11}};
struct AttachmentTable {
  AttachmentRows rows;
};
constexpr AttachmentTable MakeAttachments() {
  AttachmentTable t{};
  for (int r = 0; r < 29; ++r)
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < 5; ++i) {
        const int dy = kBar[p][i], shear = r < 15 ? r : r - 29;
        t.rows[r][p][i] = {int8_t(dy * shear / 24), int8_t(dy)};
      }
  const Offset row3[5] = {{-1, -10}, {-1, -6}, {0, 0}, {1, 7}, {2, 11}};
  for (int i = 0; i < 5; ++i) t.rows[3][0][i] = row3[i];
  return t;
}
constexpr AttachmentTable kAttachments = MakeAttachments();
static_assert(kAttachments.rows[0][0][0].dy == -12 && kAttachments.rows[0][3][4].dy == 11);

// The attachment records of the two players (object-shaped, outside work RAM).
uint8_t g_attachments[2][kRecObjectBytes];

uint32_t Ship() { return cpu.a3 = alder_pod_record(); }
uint32_t PodDirection() { return rd8(Ship() + kPlPodDir); }
bool FireHeld() { return (rd8(Ship() + kPlHeld) & kFireBit) != 0; }
uint32_t Palette() { return rd8(cpu.a6 + kObjOwner) + 2; }
int32_t Word(uint32_t field) { return sx16(rd16(cpu.a6 + field)); }
void SetWord(uint32_t field, int32_t v) { wr16(cpu.a6 + field, uint32_t(v)); }

void Picture(uint32_t direction) { alder_show_pattern(0x1ae0 + ((direction / 2 + 96) & 127)); }

// Piercing shots while fire is held, at most the level's number alive.
void Shots() {
  if (!alder_pod_fire_due(kMost, kFrames) || !alder_pod_take_shot(5)) return;
  wr8(cpu.a6 + kLive, rd8(cpu.a6 + kLive) + 1);
  wr8(cpu.a4 + kObjDirection, PodDirection());
}

void ResetCharge() {
  wr8(cpu.a6 + kStage, 0);
  SetWord(kTarget, 256);
  SetWord(kCharge, 256);
}

// Out goes the pod with its ring of orbs (as many as list E can give).
void Throw(int32_t target) {
  SetWord(kTarget, target);
  wr8(cpu.a6 + kThrow, 2);
  wr8(cpu.a6 + kStage, 0);
  wr8(cpu.a6 + kRingOut, 1);
  SetWord(kObjHitPoints, 16);
  SetWord(kReach, 208);
  for (const OrbPlace& o : kRing) {
    if (!alder_pod_take_shot(16)) break;
    wr8(cpu.a4 + kObjPriority, o.priority);
    wr8(cpu.a4 + kOrbPhase, o.phase);
  }
  const uint32_t pod = cpu.a6;
  alder_player_sound_panned(alder_player_code(0x58, 0xc9));
  cpu.a6 = pod;
}

void Charge() {
  const bool held = FireHeld();
  switch (rd8(cpu.a6 + kStage)) {
    case 0:
      if (!held) return SetWord(kCharge, 256);
      SetWord(kCharge, Word(kCharge) + 8);
      if (Word(kCharge) >= 384) {
        wr8(cpu.a6 + kStage, 2);
        SetWord(kCharge, 256);
      }
      return;
    case 2:
      if (held) {
        SetWord(kCharge, Word(kCharge) + 8);
        if (Word(kCharge) >= 1024) {
          wr8(cpu.a6 + kStage, 4);
          SetWord(kTarget, 1024);
        }
        return;
      }
      if (rd8(cpu.a6 + kRingOut) != 0) return ResetCharge();
      return Throw(Word(kCharge) & ~15);
    default:
      wr8(cpu.a6 + kObjPalette, (rd8(cpu.a5 + kFrameCounter) & 2) ? 8 : Palette());
      if (held) return;
      wr8(cpu.a6 + kObjPalette, Palette());
      if (rd8(cpu.a6 + kRingOut) != 0) return ResetCharge();
      return Throw(Word(kCharge));
  }
}

void ComingBack() {
  const uint32_t ship = Ship();
  if (rd8(ship + kPlStrike) != 0) {
    wr8(ship + kPlPodDir, 64);
    SetWord(kReach, Word(kReach) - 48);
    wr8(ship + kPlStrike, 0);
  }
  SetWord(kReach, Word(kReach) - 16);
  if (Word(kReach) > 256) {
    if (rd8(cpu.a6 + kLastDirection) != rd8(ship + kPlPodDir)) SetWord(kReach, Word(kReach) + 12);
    wr8(cpu.a6 + kLastDirection, rd8(ship + kPlPodDir));
    return;
  }
  wr8(cpu.a6 + kThrow, 0);
  wr8(cpu.a6 + kRingOut, 0);
  wr8(cpu.a6 + kTouchWait, 0);
  SetWord(kReach, 256);
  SetWord(kTarget, 256);
  SetWord(kObjHitPoints, 8);
}

// A strike on the way out turns the pod back at once.
void ThrowState() {
  const uint32_t ship = Ship();
  switch (rd8(cpu.a6 + kThrow)) {
    case 0:
      wr8(ship + kPlStrike, 0);
      return;
    case 2:
      SetWord(kReach, Word(kReach) + 32);
      if (Word(kReach) >= Word(kTarget)) {
        wr8(cpu.a6 + kThrow, 4);
        SetWord(kObjHitPoints, 10);
        wr8(cpu.a6 + kTouchWait, 1);
      }
      if (rd8(ship + kPlStrike) == 0) return;
      wr8(cpu.a6 + kThrow, 4);
      return ComingBack();
    default:
      return ComingBack();
  }
}

void Start() {
  const uint32_t pod = cpu.a6, ship = Ship(), player = rd8(pod + kObjOwner);
  wr8(pod + kObjState, 2);
  wr8(pod + kObjVisible, 1);
  SetWord(kObjHitPoints, 8);
  for (uint32_t f : {kThrow, kStage, kRingOut, kTouchWait}) wr8(pod + f, 0);
  for (uint32_t f : {kReach, kTarget, kCharge}) SetWord(f, 256);
  wr8(ship + kPlStrike, 0);
  wr8(pod + kFireCountdown, 1);
  wr8(pod + kObjPalette, Palette());
  alder_show_pattern(0x1b40);
  for (uint32_t n = 0; n < 4; ++n) {
    const uint32_t segment = ship + kRecSegment1 + n * kRecObjectBytes;
    wr8(segment + kObjOwner, player);
    wr8(segment + kObjActive, 14);
    wr8(segment + kObjPriority, player ? 50 : 44);
    wr16(segment + kObjXInt, rd16(pod + kObjXInt));
    wr16(segment + kObjYInt, rd16(pod + kObjYInt));
    wr16(segment + kObjLink, alder_short_address(ship - cpu.a5));
    wr16(segment + 0x34, alder_short_address(segment - kRecObjectBytes - cpu.a5));
    wr8(segment + kObjSubKind, 2 * n);
  }
}

}  // namespace

void alder_pod_beam() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      return Start();
    case 4:
      wr8(cpu.a6 + kObjState, 2);
      [[fallthrough]];
    case 2:
      return alder_pod_beam_update();
    default:
      return;
  }
}

void alder_pod_beam_update() {
  const uint32_t pod = cpu.a6;
  alder_pod_touch_feedback(kTouchWait, 0xe0, 0xf0);
  cpu.a6 = pod;
  const uint32_t ship = Ship();
  if (rd8(ship + kPlExitFlight) == 0 && rd8(ship + kPlStageDone) == 0) {
    Shots();
    Charge();
    ThrowState();
  }
  alder_pod_place(alder_step_table_256(36), uint32_t(Word(kReach)));
  alder_pod_weapon_switch();
  Picture(PodDirection());
  alder_pod_surface_effect();
  cpu.a6 = pod;
}

// An orb of the ring: it turns about the flying pod, its circle growing with
// the pod's reach, and ends when the ring is called in.
void alder_beam_segment() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      wr8(cpu.a6 + kObjState, 2);
      wr8(cpu.a6 + kObjActive, 0x83);
      wr8(cpu.a6 + kObjVisible, 1);
      SetWord(kObjHitPoints, 1);
      wr8(cpu.a6 + kObjPalette, Palette());
      wr8(cpu.a6 + 0x21, 1);
      wr8(cpu.a6 + kOrbRing, 0);
      alder_show_pattern(0x1b40);
      return;
    case 4:
      wr8(cpu.a6 + kObjState, 2);
      [[fallthrough]];
    case 2:
      break;
    default:
      return alder_obj_free_e();
  }
  const uint32_t orb = cpu.a6, pod = alder_object_at(rd16(orb + kObjLink));
  cpu.a4 = pod;
  const uint32_t ship = cpu.a3 = alder_object_at(rd16(pod + kObjLink));
  if (rd8(pod + kRingOut) == 0 || rd8(ship + kPlShipState) >= 4 || rd8(ship + kPlWeapon) != 2 ||
      rd8(ship + kPlState) == 18) {
    wr8(orb + kObjState, kRemovalState);
    return;
  }
  const uint32_t phase = (rd8(orb + kOrbPhase) + 1) & 31;
  wr8(orb + kOrbPhase, phase);
  wr8(orb + kObjPriority, kDepth[phase] + (rd8(orb + kObjOwner) ? 6 : 0));
  int32_t ring = (sx16(rd16(pod + kReach)) >> 6) - 4;
  ring = ring < 0 ? 0 : ring > 12 ? 12 : ring;
  wr8(orb + kOrbRing, uint32_t(ring));
  const StepEntry& e = alder_step_table_256(kRingSpeeds[ring])[phase * 8];
  wr16(orb + kObjXInt, rd16(pod + kObjXInt) + uint32_t(e.dx >> 8));
  wr16(orb + kObjYInt, rd16(pod + kObjYInt) + uint32_t(e.dy >> 8));
  alder_pod_touch_feedback(kOrbWait, 0xe0, 0xf0);
  cpu.a6 = orb;
  Picture(rd8(ship + kPlPodDir));
}

namespace {

// Only a beam pod in play has the attachment.
void DrawAttachment(uint32_t pod_offset, uint8_t* record) {
  const uint32_t pod = alder_work_ram(pod_offset);
  if (rd8(pod + kObjActive) == 0 || rd8(pod + kObjKind) != 4) return;
  const uint32_t a6 = cpu.a6;
  cpu.a6 = Addr(record);
  cpu.a4 = pod;
  alder_draw_pod_attachment();
  cpu.a6 = a6;
}

}  // namespace

void alder_draw_player1_attachment() { DrawAttachment(kPod1, g_attachments[0]); }
void alder_draw_player2_attachment() { DrawAttachment(kPod2, g_attachments[1]); }

// a6 = the attachment record, a4 = its pod.
void alder_draw_pod_attachment() {
  const uint32_t record = cpu.a6, pod = cpu.a4, second = rd8(pod + kObjOwner) != 0;
  wr8(record + kObjPriority, second ? 56 : 52);
  wr8(record + kObjVisible, 1);
  const uint32_t counter = (rd16(record + 0x48) + 1) & 0xffff;
  wr16(record + 0x48, counter);
  const uint32_t phase = (counter / 2) % 4;
  const uint32_t ship = alder_object_at(rd16(pod + kObjLink));
  const uint32_t row = kAttachmentRows[(rd8(ship + kPlPodDir) / 4 - 16) & 31];
  for (uint32_t i = 0; i < 5; ++i) {
    const Offset& o = kAttachments.rows[row][phase][i];
    wr16(record + kObjXInt, rd16(pod + kObjXInt) + uint32_t(int32_t(o.dx)));
    wr16(record + kObjYInt, rd16(pod + kObjYInt) + uint32_t(int32_t(o.dy)));
    cpu.a6 = record;
    cpu.d0 = kAttachmentPatterns[i] * 4u;
    alder_anim_load_pattern();
    cpu.a6 = record;
    alder_obj_draw_setup();
  }
  cpu.a6 = record;
}
