// List B kind 23: the gun block that rides on kind 22 (scene 5's first
// form): a body with four armour pieces, two decorations and two guns. The
// guns take turns of aimed fire and sweeps; the body and its pieces take
// no damage until both guns are down. The body's end opens kind 22's core
// and guard to shots.
#include "titles/alder/large_enemies/scene5_boss.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Body fields.
constexpr uint32_t kBlastsLeft = 0x20, kTimer = 0x54, kPiecesLost = 0x55, kGunsLost = 0x56, kMode = 0x61,
                   kModeIndex = 0x62, kBusy = 0x63, kGunsDone = 0x66;
// The owner's (kind 22's) shield-gone byte.
constexpr uint32_t kOwnerShieldGone = 0x5e;

// Row 1 applies when kPlayers is 3; the column is Group7(). Column 3 gives 3600 or 4600.
constexpr uint16_t alder_b23_body_hp[2][7] = {{3000, 3200, 3400, 3600, 3800, 4000, 4400},
                                              {4000, 4200, 4400, 4600, 4800, 5000, 5400}};
// By sub-kind, then Group7(). The piece with sub-kind 2 is weaker and, in the table below, worth
// less; there is no separate row for two players.
constexpr uint16_t alder_b23_piece_hp[4][7] = {{800, 840, 880, 920, 960, 1000, 1040},
                                               {800, 840, 880, 920, 960, 1000, 1040},
                                               {600, 640, 680, 720, 760, 800, 840},
                                               {800, 840, 880, 920, 960, 1000, 1040}};
constexpr uint32_t alder_b23_piece_score[4] = {0x500, 0x500, 0x200, 0x500};
constexpr uint16_t alder_b23_gun_hp[2][7] = {{1500, 1600, 1700, 1800, 2000, 2200, 2500},
                                             {2000, 2100, 2200, 2300, 2500, 2700, 3000}};
// Repeats after eight entries: after the last 2 it begins again with 1.
constexpr uint8_t alder_b23_mode_sequence[8] = {1, 2, 2, 3, 2, 2, 3, 2};
constexpr uint8_t alder_b23_aimed_shots[16] = {10, 10, 10, 10, 10, 8, 8, 8, 8, 7, 7, 7, 6, 6, 5, 4};
constexpr uint8_t alder_b23_aimed_interval[16] = {160, 160, 160, 160, 160, 140, 140, 140,
                                                  140, 120, 120, 120, 100, 100, 80,  70};
constexpr uint8_t alder_b23_sweep_delay[16] = {24, 24, 24, 24, 18, 18, 18, 18, 12, 12, 12, 12, 6, 6, 6, 6};
// By the explosions left after the count.
constexpr int8_t alder_b23_body_explosions[7][2] = {{-64, 0}, {48, 0}, {32, 16}, {-64, 0}, {48, 0}, {-16, -8}, {0, 0}};

// The part value divided by two picks the handler in kPartTable. The sub-kind picks table rows and
// the bit set in the body's loss masks, so it must be unique within a part.
struct PartRecord {
  uint8_t part, sub_kind, priority;
  int8_t dx, dy;
};
constexpr PartRecord kParts[8] = {
    {2, 0, 9, 32, 0},   {2, 1, 9, -63, 0},   {2, 2, 9, 0, 0},    {2, 3, 9, -63, 0},
    {4, 0, 13, 36, -15}, {4, 1, 13, -58, -15}, {6, 0, 13, -80, 16}, {6, 1, 13, -49, 16},
};

uint32_t Parent2() { return Parent(); }

// Used when the carrier is gone or already ending. State 4 on the body is in turn what its pieces
// and guns look for, so the end passes down from the owner.
void EndSilently() {
  SetB(kSilent, 1);
  SetState(4);
}

// ---- Body ----------------------------------------------------------------------------------------

void alder_b23_mode_step() {
  // A new mode waits until both the old mode and the busy flag are cleared. At index 7 it picks
  // mode 2 and wraps the index to 0.
  if (B(kMode) != 0 || B(kBusy) != 0) return;
  SetB(kMode, alder_b23_mode_sequence[B(kModeIndex) & 7]);
  SetB(kModeIndex, (B(kModeIndex) + 1) & 7);
  SetB(kGunsDone, 0);
  SetB(kBusy, 1);
}

void BodySetUp() {
  const uint32_t owner = Parent2();
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 7);
  for (uint32_t f : {kPiecesLost, kGunsLost, kMode, kModeIndex, kGunsDone, kSilent}) SetB(f, 0);
  // Set from the start, so no mode is chosen until something clears it.
  SetB(kBusy, 1);
  // Copied before the parts are made because GunSetUp reads it from the body; without an owner it
  // is 0, which selects the one-player rows.
  SetB(kPlayers, owner != 0 ? B(owner, kPlayers) : 0);
  SetW(kObjHitPoints, alder_b23_body_hp[B(kPlayers) == 3 ? 1 : 0][Group7()]);
  LargeScript(kScS5BlockBody);
  for (const PartRecord& r : kParts) {
    // The first failed allocation ends the loop, so later records are not made either; the guns
    // come last in the list.
    if (!NewOffsetPart(0x81, 23, r.part, r.sub_kind, r.priority, r.dx, r.dy)) return;
  }
}

void BodyActive() {
  const uint32_t owner = Parent2();
  if (owner == 0 || State(owner) >= 4) return EndSilently();
  Follow(owner);
  // 3 means both gun bits are set: gun 0 adds 1 and gun 1 adds 2. Until then the body keeps 0x83
  // and takes no damage.
  if (B(kGunsLost) == 3) SetB(kObjActive, 0x81);
  alder_b23_mode_step();
  HitAndFlash();
}

void BodyDestroyed() {
  // Runs once, so the owner is opened and the points are given a single time, although this
  // function is called each frame.
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    const uint32_t owner = Parent2();
    if (owner != 0) SetB(owner, kOwnerShieldGone, 1);
    SetB(kTimer, 20);
    SetW(kBlastsLeft, 6);
    Points(0x5000);
  }
  AddX(-0x2000);
  AddY(0x6000);
  SetB(kObjVisible, B(kObjVisible) ^ 1);
  if (!CountDown(kTimer)) return;
  SetB(kTimer, 20);
  const bool last = CountDownW(kBlastsLeft);
  // Read after the count, since the table goes by what is left: the first blast takes row 5, at
  // -16, -8.
  const uint32_t left = W(kBlastsLeft);
  Debris(3, alder_b23_body_explosions[left][0], alder_b23_body_explosions[left][1]);
  if (last) SetState(6);
}

// ---- Pieces, decorations and guns -------------------------------------------------------------

uint32_t SubKind() { return B(kObjSubKind) & 3; }

void PieceSetUp() {
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 8);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, alder_b23_piece_hp[SubKind()][Group7()]);
  LargeScript(kScS5BlockPiece + SubKind());
}

void PieceActive() {
  const uint32_t body = Parent();
  if (body == 0 || State(body) >= 4) return EndSilently();
  Follow(body);
  // Each piece reads the body's gun mask itself, so the pieces open without the body having to
  // notify them.
  if (B(body, kGunsLost) == 3) SetB(kObjActive, 0x81);
  HitAndFlash();
}

// The wreck of a piece or a gun: it burns for 50 frames where it is.
void PartWreck(uint32_t lost_field, uint32_t points) {
  // The first frame reports the loss to the body and starts the explosion. Sub-kind 2 of the
  // pieces sets bit 4 in kPiecesLost; the guns use kGunsLost in the same way.
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetB(kObjPriority, B(kObjPriority) + 6);
    SetW(kObjPalette, 0);
    SetB(kTimer, 50);
    const uint32_t body = Parent();
    // The body may have gone first; the wreck then still scores and burns.
    if (body != 0) SetB(body, lost_field, B(body, lost_field) | (1u << SubKind()));
    Points(points);
    Call(alder_se_84);
    LargeScript(kScExplosion);
  }
  Anim();
  if (CountDown(kTimer)) SetState(6);
}

void PieceDestroyed() { PartWreck(kPiecesLost, alder_b23_piece_score[SubKind()]); }

void DecorationSetUp() {
  SetState(2);
  SetB(kObjActive, 2);
  SetB(kObjTargetPriority, 0);
  SetB(kObjVisible, 1);
  LargeScript(kScS5BlockDecoration + (SubKind() & 1));
}

void DecorationActive() {
  const uint32_t body = Parent();
  // A decoration belongs to the piece with its own sub-kind: number 1 goes when bit 2 of
  // kPiecesLost is set, or when there is no body.
  if (body == 0 || (B(body, kPiecesLost) & (1u << SubKind())) != 0) return SetState(4);
  Follow(body);
  Anim();
}

void DecorationEnd() { SetState(6); }

void alder_b23_gun_shot() { TwinGunShot(); }

// Tells GunAttack where its fields lie. The first offsets are in each gun, the second group in the
// body, so both guns share one mode and one busy flag.
constexpr GunCycle kGunCycle = {
    0x64, 0x6a, 0x6b, 0x6c, 0x6d, 0x6e, 0x6f, 0x70, 0x71,       // gun fields
    kMode, kBusy, kGunsDone, kGunsLost, 3,                     // body fields
    false, alder_b23_aimed_shots, alder_b23_aimed_interval, alder_b23_sweep_delay,
    kScS5GunAim, kScS5GunFire, alder_b23_gun_shot,
};

// Unlike the body and the pieces, a gun is not switched to 0x83 here: the guns are the targets
// that have to fall first.
void GunSetUp() {
  const uint32_t body = Parent();
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 9);
  SetB(kObjDirection, 24);
  SetB(kSilent, 0);
  const uint32_t two = body != 0 && B(body, kPlayers) == 3 ? 1 : 0;
  SetW(kObjHitPoints, alder_b23_gun_hp[two][Group7()]);
  LargeScript(kScS5GunAim + 12);
}

void GunActive() {
  const uint32_t body = Parent();
  if (body == 0 || State(body) >= 4) return EndSilently();
  // Following comes first so that the attack works from this frame's position.
  Follow(body);
  GunAttack(kGunCycle, body);
  Anim();
  HitAndFlash();
}

void GunDestroyed() { PartWreck(kGunsLost, 0x1000); }

void Body() { RunStatesB(BodySetUp, BodyActive, BodyDestroyed); }
void Piece() { RunStatesB(PieceSetUp, PieceActive, PieceDestroyed); }
void Decoration() { RunStatesB(DecorationSetUp, DecorationActive, DecorationEnd); }
void Gun() { RunStatesB(GunSetUp, GunActive, GunDestroyed); }

// Parts 0, 2, 4 and 6 map to these four entries in order.
constexpr Routine kPartTable[4] = {Body, Piece, Decoration, Gun};

}  // namespace

void alder_kind_b23() { kPartTable[(Part() / 2) & 3](); }
