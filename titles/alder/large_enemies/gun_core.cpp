// List B kind 27: the armoured gun core that kind 26 carries, with three
// plates, three swinging turrets that fire pairs of shots and an ornament.
// The core is shot-proof until its three turrets are down.
#include "titles/alder/large_enemies/scene5_boss.h"

#include "titles/alder/tables/step_tables.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Core fields.
constexpr uint32_t kBlastsLeft = 0x20, kTimer = 0x54, kTurretsLost = 0x6a, kOwnerEnd = 0x5e;
// Turret fields.
constexpr uint32_t kSwingBack = 0x70, kPose = 0x71, kStepTimer = 0x72, kRest = 0x73, kStepsLeft = 0x74;

// The second row is for two players, chosen when the players byte is 3; any other value takes the
// first. The column is Group7().
constexpr uint16_t alder_b27_core_hp_table[2][7] = {{2800, 3000, 3200, 3400, 3600, 3800, 4200},
                                                    {3600, 3800, 4000, 4200, 4400, 4600, 5000}};
// One row for each plate sub-kind. Unlike the core and turret tables, this one has no split by
// player count.
constexpr uint16_t alder_b27_plate_hp_table[3][7] = {{640, 660, 680, 700, 720, 740, 780},
                                                     {500, 520, 540, 560, 580, 600, 640},
                                                     {640, 660, 680, 700, 720, 740, 780}};
// By sub-kind 0, then 1 and 2; one player, then two.
constexpr uint16_t alder_b27_turret_hp_table[2][2][7] = {
    {{600, 640, 720, 800, 880, 1000, 1200}, {800, 840, 920, 1000, 1080, 1200, 1400}},
    {{1000, 1100, 1200, 1300, 1500, 1700, 2000}, {1500, 1600, 1700, 1800, 2000, 2200, 2500}}};
// Shot speeds (1/256 pixel a frame) by level.
constexpr uint16_t alder_b27_shot_speed_table[16] = {0x460, 0x460, 0x460, 0x460, 0x460, 0x480, 0x480, 0x480,
                                                     0x4c0, 0x4c0, 0x4c0, 0x500, 0x500, 0x530, 0x530, 0x560};
// The dx and dy here move the wreck, not the live plate: PlateDestroyed() adds them to the
// position once.
struct PlateScore {
  uint16_t points;
  int8_t dx, dy;
};
constexpr PlateScore alder_b27_plate_score_table[3] = {{0x800, 48, 0}, {0x400, 0, 0}, {0x800, 0, 0}};
// By the explosions left after the count.
constexpr int8_t alder_b27_blast_table[6][2] = {{32, -48}, {-16, -16}, {48, -96}, {16, -64}, {48, -24}, {0, -38}};
// Indexed by pose, so pose 0 shoots along 24 and pose 4 along 16. It must keep the same pose order
// as the muzzle table below and the turret scripts.
constexpr uint8_t alder_b27_turret_dir_table[5] = {24, 22, 20, 18, 16};
constexpr int8_t alder_b27_muzzle_table[2][5][2] = {{{-22, -12}, {-22, -15}, {-19, -18}, {-15, -19}, {-10, -20}},
                                                    {{-28, -11}, {-27, -14}, {-23, -16}, {-17, -19}, {-10, -19}}};

// The offsets are signed bytes, so a part further than 127 pixels out needs a wider type; the
// ornament's 112 is already close.
struct PartRecord {
  uint8_t active, part, sub_kind, priority;
  int8_t dx, dy;
};
// The part byte is twice the index into kPartTable. Creation stops at the first failure, so when
// room runs out the entries at the end, the ornament first, are the ones left out.
constexpr PartRecord kParts[7] = {
    {0x81, 2, 0, 11, 48, -48}, {0x81, 2, 1, 11, 0, -48},  {0x81, 2, 2, 11, 64, -96}, {0x81, 4, 0, 13, 48, -80},
    {0x81, 4, 1, 13, 32, -64}, {0x81, 4, 2, 13, 16, -48}, {2, 6, 0, 11, 112, -72},
};

uint32_t SubKind() { return B(kObjSubKind) % 3; }
// Sub-kinds 1 and 2 share hit points, muzzles and scripts; sub-kind 0 has its own set.
uint32_t TurretSet() { return SubKind() == 0 ? 0 : 1; }
// Ends an object because its carrier has gone, not because it was shot. The set-up routines clear
// the silent byte, so it is set just on this path.
void EndSilently() {
  SetB(kSilent, 1);
  SetState(4);
}

// ---- Core ----------------------------------------------------------------------------------------

void alder_b27_core_init() {
  const uint32_t owner = Parent();
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 7);
  SetB(kTurretsLost, 0);
  SetB(kSilent, 0);
  SetB(0x66, 1);
  // The turrets read this byte from the core, not from the owner, so the core must hold its own
  // copy before they are set up. Without an owner it is 0, which selects the one-player rows.
  SetB(kPlayers, owner != 0 ? B(owner, kPlayers) : 0);
  SetW(kObjHitPoints, alder_b27_core_hp_table[B(kPlayers) == 3 ? 1 : 0][Group7()]);
  LargeScript(kScS5CoreBody);
  for (const PartRecord& r : kParts) {
    if (!NewOffsetPart(r.active, 27, r.part, r.sub_kind, r.priority, r.dx, r.dy)) return;
  }
}

void alder_b27_core_active() {
  const uint32_t owner = Parent();
  if (owner == 0 || B(owner, kOwnerEnd) != 0) return EndSilently();
  Follow(owner);
  // Each turret sets the bit of its sub-kind as it falls, so 1 + 2 + 4 = 7 means that all three
  // are down.
  if (B(kTurretsLost) == 7) SetB(kObjActive, 0x81);
  HitAndFlash();
}

// The second step byte makes the set-up run once; the explosion count starts on that same frame.
// Six explosions follow, 16 frames apart.
void alder_b27_core_destroyed() {
  const uint32_t owner = Parent();
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    SetB(kTimer, 16);
    SetW(kBlastsLeft, 6);
    // Tells the carrier that its core has fallen. The core's active routine tests the same byte to
    // end itself when the carrier ends first.
    if (owner != 0) SetB(owner, kOwnerEnd, 1);
    Points(0x10000);
  }
  if (owner != 0) Follow(owner);
  if (!CountDown(kTimer)) return;
  SetB(kTimer, 16);
  // There is no return here, so the last explosion is still thrown on the frame the state changes.
  // The count goes from 6 to 5 before the first one, which therefore uses entry 5, (0, -38); the
  // last uses entry 0, (32, -48).
  if (CountDownW(kBlastsLeft)) SetState(6);
  const uint32_t i = W(kBlastsLeft) % 6;
  Debris(3, alder_b27_blast_table[i][0], alder_b27_blast_table[i][1]);
}

// ---- Plates, turrets and the ornament ----------------------------------------------------------------

bool CoreStanding(uint32_t core) { return core != 0 && State(core) < 4; }

void PlateSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 8);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, alder_b27_plate_hp_table[SubKind()][Group7()]);
  // The three plate scripts must stay consecutive and in sub-kind order.
  LargeScript(kScS5CorePlate + SubKind());
}

void PlateActive() {
  const uint32_t core = Parent();
  if (!CoreStanding(core)) return EndSilently();
  Follow(core);
  HitAndFlash();
}

// The first frame scores and places the wreck and returns, so the count of 50 starts on the next
// one. The wreck no longer follows the core.
void PlateDestroyed() {
  if (B(kObjStep2) == 0) {
    const PlateScore& s = alder_b27_plate_score_table[SubKind()];
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    SetB(kTimer, 50);
    Place(cpu.a6, Px() + s.dx, Py() + s.dy);
    Points(s.points);
    LargeScript(kScS5CorePlateWreck);
    return;
  }
  if (CountDown(kTimer)) SetState(6);
  Anim();
}

// Five scripts a set, in pose order: pose 3 of set 1 is script 1 * 5 + 3 = 8 of the run.
void TurretScript() { LargeScript(kScS5CoreTurret + TurretSet() * 5 + B(kPose)); }

void alder_b27_turret_fire() {
  const int8_t* muzzle = alder_b27_muzzle_table[TurretSet()][B(kPose) % 5];
  const uint32_t direction = alder_b27_turret_dir_table[B(kPose) % 5];
  const uint32_t table = alder_step_table32(alder_b27_shot_speed_table[Level()]);
  // The pair spreads two directions to either side of the barrel: pose 0 gives 22 and 26, pose 4
  // gives 14 and 18. If the first shot finds no room, the second is not tried.
  for (int32_t turn : {-2, 2}) {
    if (!NewShot(0x81, 11, muzzle[0], muzzle[1])) return;
    wr8(cpu.a4 + kObjDirection, uint32_t(int32_t(direction) + turn) & 31);
    SetTable(cpu.a4, table);
  }
}

// A step comes every 16 frames and moves the pose by one, from 0 up to 4 and back. The rest is
// tested first, so the step timer stands still during it.
void alder_b27_turret_swing() {
  if (B(kRest) != 0) return SetB(kRest, B(kRest) - 1);
  if (!CountDown(kStepTimer)) return;
  // The twentieth step sets the rest but is still carried out, shots included. A full swing there
  // and back is 8 steps, so 20 steps begun at pose 0 end at pose 4, and the next 20 end at pose 0
  // again.
  if (CountDown(kStepsLeft)) {
    SetB(kRest, 120);
    SetB(kStepsLeft, 20);
  }
  SetB(kStepTimer, 16);
  uint32_t pose = B(kPose);
  if (B(kSwingBack) == 0) {
    ++pose;
    if (pose == 4) SetB(kSwingBack, 1);
  } else {
    --pose;
    if (pose == 0) SetB(kSwingBack, 0);
  }
  // The pose must be stored before the two calls below, since both read it from the slot.
  SetB(kPose, pose);
  TurretScript();
  alder_b27_turret_fire();
}

void TurretSetUp() {
  const uint32_t core = Parent();
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjDirection, 24);
  SetB(kObjTargetPriority, 9);
  SetB(kSilent, 0);
  SetB(kSwingBack, 0);
  SetB(kPose, 0);
  SetB(kRest, 0);
  SetB(kStepsLeft, 20);
  SetB(kStepTimer, 16);
  const uint32_t two = core != 0 && B(core, kPlayers) == 3 ? 1 : 0;
  SetW(kObjHitPoints, alder_b27_turret_hp_table[TurretSet()][two][Group7()]);
  TurretScript();
}

void TurretActive() {
  const uint32_t core = Parent();
  if (!CoreStanding(core)) return EndSilently();
  Follow(core);
  alder_b27_turret_swing();
  HitAndFlash();
}

void TurretDestroyed() {
  const uint32_t core = Parent();
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetB(kObjActive, 2);
    SetW(kObjPalette, 0);
    SetB(kObjPriority, B(kObjPriority) + 4);
    // OR keeps the bits of turrets that fell earlier; the core compares the whole byte with 7.
    if (core != 0) SetB(core, kTurretsLost, B(core, kTurretsLost) | (1u << SubKind()));
    Points(0x1000);
    Debris(3, 0, 0);
    LargeScript(kScS5CoreTurretWreck);
  }
  // Unlike a plate's wreck, a turret's has no time limit: it stays on the core until the core
  // itself falls.
  if (!CoreStanding(core)) return SetState(6);
  Follow(core);
  HitLarge();
}

void OrnamentSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 0);
  LargeScript(kScS5CoreOrnament);
}

void OrnamentActive() {
  const uint32_t core = Parent();
  if (!CoreStanding(core)) return SetState(4);
  Follow(core);
  Anim();
}

void Core() { RunStatesB(alder_b27_core_init, alder_b27_core_active, alder_b27_core_destroyed); }
void Plate() { RunStatesB(PlateSetUp, PlateActive, PlateDestroyed); }
void Turret() { RunStatesB(TurretSetUp, TurretActive, TurretDestroyed); }
void Ornament() { RunStatesB(OrnamentSetUp, OrnamentActive, [] { SetState(6); }); }

// Indexed by half the part byte: 0 core, 2 plate, 4 turret, 6 ornament. The mask at the call keeps
// the index within the four entries.
constexpr Routine kPartTable[4] = {Core, Plate, Turret, Ornament};

}  // namespace

void alder_kind_b27() { kPartTable[(Part() / 2) & 3](); }
