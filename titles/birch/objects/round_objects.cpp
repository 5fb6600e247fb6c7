// The invisible 64-byte stage objects that run a round: enemy waves, the
// round-end controller, the round's time limit, the guard groups, the
// stragglers, the side and pair spawners, the drop weights and the send-off
// procession.
#include <algorithm>

#include "titles/birch/objects/stages.h"

namespace {

using namespace birch;

// Steps the round's stage objects one call at a time. A birch_stage_obj routine finds its record
// in cpu.a0 and, apart from the one-shot weights, goes by kRoutine (0 sets up, 2 runs, other
// values end it) and in some cases by kSub. The objects talk through the A5 area: waves and the
// round end wait for the screen lock, the end of the fight sets kClockStop, which ends the time
// limit, and later kRoundEnded, which starts the stragglers. Free-record counts tell how many
// enemies are left. Allocators answer in cpu.d0 and cpu.a1, so both are read straight after the
// call.
constexpr uint32_t kRoutine = 2, kSub = 3, kRouteMark = 29, kFlag = 31;

uint32_t A5() { return BirchA5(); }
uint32_t Camera() { return rd16(A5() + kCameraX); }
uint32_t FreeA() { return rd8(A5() + kPoolFreeCounts); }
uint32_t FreeC() { return rd8(A5() + kPoolFreeCounts + 2); }
uint32_t Player(uint32_t i) { return A5() + kPlayers + i * kPlayerBytes; }
// The 16-bit difference is read as signed, so the test holds across a wrap of the camera word.
// Camera 0x0100 against X 0x00F0 gives 16, reached; camera 0x00F0 against X 0x0100 gives 0xFFF0,
// or -16, not yet.
bool Reached(uint32_t o) { return int16_t(uint16_t(Camera() - rd16(o + kObjX))) >= 0; }
bool Locked() { return rd8(A5() + kScreenLock) != 0; }

uint32_t Random() {
  birch_rand_byte();
  return cpu.d0 & 0xFF;
}

// The word at 2 covers both kRoutine and kSub, so a later object in this record starts at its
// set-up step.
void End(uint32_t o) {
  wr8(o + kObjActive, 0);
  wr16(o + 2, 0);
  wr16(o + 4, 0);
}

// Byte 29 marks an object that BirchRouteCounter counts. Such an object must end through here and
// just once, or the counter no longer matches.
void EndCounted(uint32_t o) {
  if (rd8(o + kRouteMark) != 0) --BirchRouteCounter;
  End(o);
}

// Counts a byte down; true on the frame it reaches 0.
bool Down8(uint32_t at) {
  // A byte already at 0 wraps to 255 and needs 255 more calls, so callers load the count before
  // they wait on it.
  const uint32_t v = (rd8(at) - 1) & 0xFF;
  wr8(at, v);
  return v == 0;
}
// The word form of Down8: 1 fires on the next call, while 0 wraps to 65535.
bool Down16(uint32_t at) {
  const uint32_t v = (rd16(at) - 1) & 0xFFFF;
  wr16(at, v);
  return v == 0;
}

bool CountOver() {
  birch_enemy_count_over();
  return cpu.d0 != 0;
}

// A record of a pool, active with the given type and place; 0 when the
// pool is empty.
uint32_t Take(void (*alloc)(), uint32_t type, uint32_t variant, uint32_t subvariant, uint32_t facing, uint32_t x,
              uint32_t z) {
  alloc();
  // A nonzero d0 is the allocator's sign that it has no record to give; a1 holds the record
  // otherwise.
  if (cpu.d0 != 0) return 0;
  const uint32_t o = cpu.a1;
  wr8(o + kObjActive, 1);
  wr8(o + kObjType, type);
  wr8(o + kObjVariant, variant);
  wr8(o + kObjVariant2, subvariant);
  wr8(o + kObjFacing, facing);
  wr16(o + kObjX, x);
  wr16(o + kObjZ, z);
  return o;
}

// ---- Type 2: enemy wave ----------------------------------------------------------------------

constexpr uint32_t kGroups = 32, kNextGroup = 36, kGroupsLeft = 37, kLastSpawned = 38, kRunTime = 40;

// Places the next group of the wave. A list holds 10-byte entries; FF FF ends it, and FF with
// another byte opens a part for more than one player. With two entries, FF 00, one entry and FF
// FF, a lone player meets two enemies and two players meet three.
void SpawnGroup(uint32_t o) {
  // The count has to start at 1 or more, since 0 would wrap to 255 groups.
  const uint32_t left = (rd8(o + kGroupsLeft) - 1) & 0xFF;
  wr8(o + kGroupsLeft, left);
  // Any nonzero value here tells birch_stage_obj_wave to stop spawning and wait for the pool to
  // empty.
  if (left == 0) wr8(o + kLastSpawned, 136);
  const uint32_t index = rd8(o + kNextGroup);
  wr8(o + kNextGroup, index + 1);
  uint32_t r = rd32(rd32(o + kGroups) + 4 * index);
  const bool one = rd8(A5() + kPlayerCount) == 1;
  for (;;) {
    if (rd8(r) == 0xFF) {
      if (rd8(r + 1) == 0xFF || one) return;
      r += 2;
      continue;
    }
    // Giving up here drops the rest of the group: its index and count have already moved on, so
    // the entries left over are not tried again.
    if (CountOver()) return;
    birch_obj_alloc_a();
    if (cpu.d0 != 0) return;
    birch_obj_place(cpu.a1, r + 1, Camera());
    r += 10;
  }
}

// Subvariant 0 lets the screen scroll on; with another value the wave leaves the lock as it is,
// for some other object to open.
void WaveEnd(uint32_t o) {
  if (rd8(o + kObjVariant2) == 0) wr8(A5() + kScreenLock, 0);
  EndCounted(o);
}

// ---- Type 3: round-end controller --------------------------------------------------------------

constexpr uint32_t kFightTime = 32, kFrames = 46;

void RoundOver(uint32_t o) {
  birch_round_end();
  wr8(A5() + kInputFreeze, 0);
  EndCounted(o);
}

// The fight ends when its time runs out or when pool A, 16 records, has been wholly free for five
// calls in a row. One record in use puts the count back to 5, so a short gap between two enemies
// does not end the round.
void Fight(uint32_t o) {
  bool over = Down16(o + kFightTime);
  if (!over) {
    // The number is dropped; what the call can change is the generator behind birch_rand_byte, and
    // so the numbers drawn after it.
    Random();
    if (FreeA() < 16) {
      wr8(o + kFrames, 5);
    } else {
      over = Down8(o + kFrames);
    }
  }
  if (!over) return;
  wr8(o + kSub, 2);
  wr8(o + kFrames, 180);
  // The time limit object ends itself when it sees this, so no more hurry-up enemies come from it.
  wr8(A5() + kClockStop, 1);
}

void AfterFight(uint32_t o) {
  // Goes on as soon as the 30 records of pool C are free, or after 180 calls at most. The count
  // runs down only while some are still in use.
  if (FreeC() < 30 && !Down8(o + kFrames)) return;
  if (rd8(o + kFlag) != 0) birch_sound(29);
  // The stragglers wait for this byte before they send anyone.
  wr8(A5() + kRoundEnded, 1);
  // Variant 0 goes on to steps 4 and 6, which wait on the players' flags; other variants take step
  // 8, a plain wait of 180 frames.
  if (rd8(o + kObjVariant) == 0) {
    wr8(o + kSub, 4);
    return;
  }
  wr8(o + kFrames, 180);
  if (rd8(o + kObjVariant2) != 0) wr8(A5() + kScreenLock, 0);
  wr8(o + kSub, 8);
}

// ---- Type 6: procession -------------------------------------------------------------------------

constexpr uint32_t kPattern = 34, kBoarder = 35, kFiguresLeft = 37, kPhase = 38, kFigures = 48;
struct Spot {
  uint16_t x, z;
};
// Indexed by the figures left, 8 down to 1, so row 0 is a filler. The first figure takes the last
// row: z 88 and a goal 208 right of the camera.
constexpr Spot kProcession[9] = {{0, 0}, {80, 80}, {88, 48}, {32, 64}, {208, 40}, {128, 88}, {160, 40}, {56, 72}, {208, 88}};
// The pattern starts at row 3, so the first three rows are fillers and five leapers come from the
// table.
constexpr Spot kLeaperPlaces[8] = {{0, 0}, {0, 0}, {0, 0}, {252, 40}, {80, 88}, {112, 40}, {24, 72}, {160, 88}};
constexpr uint32_t kLeaperType = 22, kLeaperAnchor = 188, kLeaperTarget = 184;

// Sends the leaper of the next table row, and nothing once row 7 is used. Row 3 starts at camera +
// 384 + 252, z 40.
void PatternLeaper(uint32_t o) {
  const uint32_t row = rd8(o + kPattern);
  if (row >= 8) return;
  const uint32_t l = Take(birch_obj_alloc_c, kLeaperType, row, 0, 32, Camera() + 384 + kLeaperPlaces[row].x,
                          kLeaperPlaces[row].z);
  // The anchor is the handle of this record moved on by 48, which is where SendFigure keeps the
  // figures' handles.
  if (l != 0) wr16(l + kLeaperAnchor, BirchHandleOf(o) + kFigures);
  // The row moves on even when no record was free, so a missed leaper is not sent later.
  wr8(o + kPattern, row + 1);
}

// Masks keep both places on multiples of 8: x from camera + 304 to + 552, z from 48 to 104. Draws
// of 0x5B and 0x5B give x + 392 and z 72.
void RandomLeaper(uint32_t o) {
  const uint32_t x = Camera() + 304 + (Random() & 0xF8);
  const uint32_t z = 48 + (Random() & 0x38);
  const uint32_t l = Take(birch_obj_alloc_c, kLeaperType, 0, 0, 32, x, z);
  if (l != 0) wr16(l + kLeaperAnchor, BirchHandleOf(o) + kFigures);
}

void PlayerLeaper(uint32_t o) {
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    // Takes the first active player whose facing is 0; later players are not looked at once one
    // qualifies.
    if (rd8(p + kObjActive) == 0 || rd8(p + kObjFacing) != 0) continue;
    // The program compares with a register it never sets: no offset.
    if (rd16(p + kObjX) > ((Camera() + 320) & 0xFFFF)) return;
    const uint32_t l = Take(birch_obj_alloc_c, kLeaperType, rd8(o + kPattern), 1, 32, Camera() + rd16(p + kObjX) - 288,
                            rd16(p + kObjZ));
    if (l == 0) return;
    wr16(l + kObjHeight, rd16(p + kObjHeight));
    wr16(l + kLeaperTarget, BirchHandleOf(p));
    // Sent toward a player, it has no anchor to signal when it lands.
    wr16(l + kLeaperAnchor, 0);
    return;
  }
}

// Sends one figure each time the count runs out. The count starts at 1, so the first leaves on the
// first running call and the eighth 112 calls later.
void SendFigure(uint32_t o) {
  if (!Down16(o + kPhase)) return;
  const uint32_t n = rd8(o + kFiguresLeft);
  const uint32_t row = n <= 8 ? n : 8;
  // The fifth figure sent, with n at 4, gets variant 11 in place of 10.
  const uint32_t f = Take(birch_obj_alloc_a, 17, n == 4 ? 11 : 10, 0, 0, Camera() - 32, kProcession[row].z);
  if (f != 0) {
    wr8(f + 186, n - 1);
    // Slots 7 down to 0 hold the handles. The mask keeps the write inside the eight words from 48
    // to 63, the end of the 64-byte record.
    wr16(o + kFigures + 2 * ((n - 1) & 7), BirchHandleOf(f));
    // The goal is fixed from the camera's place now; it does not follow later scrolling.
    wr16(f + 190, Camera() + kProcession[row].x);
  }
  // A figure skipped for want of a record still counts, and the next one
  // waits the usual 16 frames.
  wr16(o + kPhase, 16);
  const uint32_t left = (n - 1) & 0xFF;
  wr8(o + kFiguresLeft, left);
  if (left != 0) return;
  wr16(o + kPhase, 64);
  wr8(o + kSub, 2);
}

void ScoreAndSign(uint32_t o) {
  const bool done = Down16(o + kPhase);
  // The count passes 32 on one call only, so the commands and the sign go out once, halfway
  // through the 64 frames.
  if (rd16(o + kPhase) == 32 && rd8(o + kObjVariant) == 0) {
    const uint32_t boarder = rd8(o + kBoarder);
    uint32_t sign_x = Camera() + 192;
    for (uint32_t i = 0; i < 3; ++i) {
      const uint32_t p = Player(i);
      if (rd8(p + kObjActive) == 0 || rd8(p + kRoutine) == 4) continue;
      if (i == boarder) sign_x = rd16(p + kObjX);
      // The high byte picks the player's command and the low byte its form: player 1 gives 0x0894
      // as boarder and 0x08C0 otherwise.
      cpu.d0 = ((7 + i) << 8) | (i == boarder ? 148 : 192);
      birch_cmd_queue_push();
    }
    const uint32_t s = Take(birch_obj_alloc_c, 19, 64, 4, 0, sign_x, 0);
    if (s != 0) wr16(s + kObjHeight, 152);
  }
  // The answer was taken before the block above, which leaves the count alone.
  if (!done) return;
  wr16(o + kPhase, 96);
  wr8(o + kSub, 4);
}

void FirstLeapers(uint32_t o) {
  if (Down16(o + kPhase)) {
    wr16(o + kPhase, 256);
    wr8(A5() + kProcessionFlag, 1);
    birch_sound(5);
    wr8(o + kSub, 6);
    return;
  }
  // One pattern leaper goes ahead of the rain, 16 frames into the 96, and uses row 3.
  if (rd16(o + kPhase) == 80) PatternLeaper(o);
}

void LeaperRain(uint32_t o) {
  if (Down16(o + kPhase)) {
    wr16(o + kPhase, 64);
    wr8(o + kSub, 8);
    return;
  }
  // The count runs from 255 to 1 here. Pattern leapers use rows 4 to 7 at 224, 192, 160 and 128,
  // so the player's leaper at 112 carries 8 as its variant; random ones come at each multiple of
  // 16.
  const uint32_t t = rd16(o + kPhase);
  if (t == 112) PlayerLeaper(o);
  if (t % 16 == 0) RandomLeaper(o);
  if (t % 32 == 0) PatternLeaper(o);
}

// ---- Type 4: guard group ------------------------------------------------------------------------

// The group's count and its members' handles, as many as the record holds.
constexpr uint32_t kMemberCount = 42, kMembers = 44, kMostMembers = (kSmallObjectBytes - kMembers) / 2;
constexpr uint32_t kBirdMan = 16;

void SendGuards(uint32_t o, uint32_t list) {
  uint32_t n = 0;
  // Entries are 8 bytes: variant, subvariant, a byte for +43, facing, x from the camera, and z. A
  // first word with its top bit set ends the list, so a variant must stay under 0x80.
  for (uint32_t r = list; int16_t(rd16(r)) >= 0 && n < kMostMembers; r += 8) {
    const uint32_t e = Take(birch_obj_alloc_a, kBirdMan, rd8(r), rd8(r + 1), rd8(r + 3), Camera() + rd16(r + 4),
                            rd16(r + 6));
    // A full pool cuts the group short; the count stored below covers just the members that were
    // made.
    if (e == 0) break;
    wr8(e + 43, rd8(r + 2));
    wr16(o + kMembers + 2 * n++, BirchHandleOf(e));
  }
  wr8(o + kMemberCount, n);
}

// Once one member has left its entry, the members that have left theirs
// take the group's wake. Only a member still alive takes it: one that is
// falling or being removed steps by the same byte, where 16 names nothing.
void WatchGuards(uint32_t o) {
  // The clamp keeps the handle reads inside this record whatever the count byte holds.
  const uint32_t n = std::min<uint32_t>(rd8(o + kMemberCount), kMostMembers);
  bool woke = false;
  for (uint32_t i = 0; i < n; ++i) woke = woke || rd8(BirchHandleAddr(rd16(o + kMembers + 2 * i)) + kSub) != 0;
  if (!woke) return;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t m = BirchHandleAddr(rd16(o + kMembers + 2 * i));
    if (rd8(m + kObjActive) != 0 && rd8(m + kObjType) == kBirdMan && rd8(m + kRoutine) == 2 && rd8(m + kSub) != 0)
      wr8(m + kSub, 16);
  }
  // The wake is given once, and members still in their entry at this moment are left to finish it.
  End(o);
}

// ---- Types 9 and 11: side and pair spawners -----------------------------------------------------

// An enemy just inside the play field's edge, facing in.
void AtEdge(uint32_t e, bool right) {
  wr8(e + kObjFacing, right ? 32 : 0);
  // Left of a camera at 0 the place wraps to 0xFFE0, which reads as -32 in a signed word.
  wr16(e + kObjX, right ? Camera() + 400 : Camera() - 32);
}

constexpr uint8_t kSideZ[4] = {88, 88, 64, 40};
// Drawn evenly from 16 entries, the waits average 60 frames, with 80 and 40 the rarest.
constexpr uint8_t kSideIntervals[16] = {80, 80, 70, 70, 70, 70, 60, 60, 60, 60, 50, 50, 50, 50, 40, 40};

void SideSpawn(uint32_t o) {
  if (rd16(o + 56) == 0) {
    wr8(o + kRoutine, 4);
    return;
  }
  if (!Down16(o + 54)) return;
  birch_obj_alloc_a();
  // With no record free it tries again in 80 frames, and the enemy still counts among those to
  // come.
  if (cpu.d0 != 0) {
    wr16(o + 54, 80);
    return;
  }
  const uint32_t e = cpu.a1;
  wr16(o + 56, rd16(o + 56) - 1);
  uint32_t side = Random() & 1;
  // Word 58 stays 0, so only draws of the left side are counted. The third in a row is turned
  // right and the run starts anew: 0, 0, 0 becomes 0, 0, 1.
  if (side == rd16(o + 58)) {
    wr16(o + 60, rd16(o + 60) + 1);
    if (rd16(o + 60) == 3) {
      side ^= 1;
      wr16(o + 60, 0);
    }
  } else {
    wr16(o + 60, 0);
  }
  wr8(e + kObjActive, 1);
  wr8(e + kObjType, 2);
  wr8(e + kObjVariant, 0);
  wr8(e + kObjVariant2, 4);
  AtEdge(e, side != 0);
  wr16(e + kObjZ, kSideZ[Random() & 3]);
  wr16(o + 54, kSideIntervals[Random() & 15]);
}

// ---- Type 12: time limit ------------------------------------------------------------------------

void HurryUp() {
  struct Place {
    uint16_t dx, z;
  };
  constexpr Place kPlaces[3] = {{128, 92}, {256, 44}, {192, 60}};
  // A lone player gets the first two places, more players all three.
  const uint32_t count = rd8(A5() + kPlayerCount) > 1 ? 3 : 2;
  for (uint32_t i = 0; i < count; ++i) {
    if (CountOver()) return;
    const uint32_t e = Take(birch_obj_alloc_a, 25, 0, 0, 32, Camera() + kPlaces[i].dx, kPlaces[i].z);
    if (e == 0) return;
    wr8(e + kObjDirection, 0);
  }
}

bool Down32(uint32_t at) {
  const uint32_t v = rd32(at) - 1;
  wr32(at, v);
  return v == 0;
}

}  // namespace

void birch_stage_obj_wave() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0: {
      // Waits for the camera, the lock and a pool with at most two enemies, so a wave does not
      // start on top of a crowd.
      if (!Reached(o) || !Locked() || FreeA() < 14) return;
      const uint32_t variant = rd8(o + kObjVariant);
      // An event naming a wave the table does not hold ends at once.
      if (variant >= birch_wave_rows) return WaveEnd(o);
      wr8(o + kRoutine, 2);
      wr16(o + kRunTime, 21600);
      const BirchWaveRow& row = birch_wave_table[variant];
      wr32(o + kGroups, row.groups);
      wr8(o + kNextGroup, row.first);
      wr8(o + kGroupsLeft, row.count);
      wr8(o + kLastSpawned, 0);
      return SpawnGroup(o);
    }
    case 2:
      if (rd16(o + kRunTime) == 0) {
        // Timed out: the wave ends with a few enemies still about.
        if (FreeA() >= 13) WaveEnd(o);
        return;
      }
      wr16(o + kRunTime, rd16(o + kRunTime) - 1);
      Random();
      if (rd8(o + kLastSpawned) != 0) {
        // After the last group the wave lasts until pool A is wholly free; before that, a new
        // group comes when two enemies or fewer remain.
        if (FreeA() == 16) WaveEnd(o);
      } else if (FreeA() >= 14) {
        SpawnGroup(o);
      }
      return;
    default: return WaveEnd(o);
  }
}

void birch_stage_obj_round_end() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      if (!Reached(o) || !Locked()) return;
      wr8(o + kRoutine, 2);
      wr16(o + kFightTime, 21600);
      wr8(o + kFrames, 5);
      return;
    case 2: break;
    default: return EndCounted(o);
  }
  switch (rd8(o + kSub)) {
    case 0: return Fight(o);
    case 2: return AfterFight(o);
    case 4:
      birch_all_players_flag220();
      if (cpu.d0 != 0) return;
      // Scrolling opens before the round is over; step 6 then holds until birch_all_players_flag
      // answers 0.
      wr8(A5() + kScreenLock, 0);
      wr8(o + kSub, 6);
      return;
    case 6:
      birch_pad_dir_pressed();
      birch_all_players_flag();
      if (cpu.d0 == 0) RoundOver(o);
      return;
    default:
      birch_pad_dir_pressed();
      if (Down8(o + kFrames)) RoundOver(o);
      return;
  }
}

void birch_stage_obj_guard_group() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0: {
      const uint32_t variant = rd8(o + kObjVariant);
      // A variant the lists do not hold sends no one.
      if (variant >= birch_guard_list_count) return End(o);
      wr8(o + kRoutine, 2);
      return SendGuards(o, birch_guard_lists[variant]);
    }
    case 2: return WatchGuards(o);
    default: return End(o);
  }
}

void birch_stage_obj_pair_spawner() {
  const uint32_t o = cpu.a0;
  constexpr uint32_t kNext = 54, kLeft = 56;
  switch (rd8(o + kRoutine)) {
    case 0:
      // Checked once at set-up, because the running step indexes the table with the variant
      // unchecked.
      if (rd8(o + kObjVariant) >= birch_pair_rows) return End(o);
      wr8(o + kRoutine, 2);
      wr16(o + kNext, 1);
      wr16(o + kLeft, 5);
      return;
    case 2: break;
    default: return End(o);
  }
  if (!Down16(o + kNext)) return;
  const BirchPairRow& row = birch_pair_table[rd8(o + kObjVariant)];
  for (const bool right : {false, true}) {
    const BirchPairSide& side = right ? row.right : row.left;
    const uint32_t e = Take(birch_obj_alloc_a, side.type, side.variant, side.subvariant, 0, 0, side.z);
    // A side without a free record is skipped, yet the pair still counts as one of the five, which
    // come 32 frames apart.
    if (e != 0) AtEdge(e, right);
  }
  wr16(o + kNext, 32);
  if (Down16(o + kLeft)) End(o);
}

void birch_stage_obj_stragglers() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr8(o + 54, 2);
      wr16(o + 56, 112);
      return;
    case 2: break;
    default: return End(o);
  }
  if (rd8(o + kSub) == 0) {
    if (rd8(A5() + kRoundEnded) == 0) return;
    // The window is 112 frames. With the first wait at 2 and later ones at 32, up to four enemies
    // come, on frames 2, 34, 66 and 98.
    if (Down16(o + 56)) {
      wr8(o + kSub, 2);
      return;
    }
    if (!Down8(o + 54) || CountOver()) return;
    const uint32_t z = 60 + (Random() & 15);
    if (Take(birch_obj_alloc_a, 17, 0, 0, 0, Camera() - 32, z) != 0) wr8(o + 54, 32);
    return;
  }
  if (!CountOver() && FreeC() != 0) Take(birch_obj_alloc_c, 25, 0, 0, 0, Camera() - 32, 32);
  End(o);
}

void birch_stage_obj_procession() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr16(o + kPhase, 1);
      wr8(o + kFiguresLeft, 8);
      wr8(o + kPattern, 3);
      return;
    case 2: break;
    default: return End(o);
  }
  switch (rd8(o + kSub)) {
    case 0: return SendFigure(o);
    case 2: return ScoreAndSign(o);
    case 4: return FirstLeapers(o);
    case 6: return LeaperRain(o);
    default:
      if (!Down16(o + kPhase)) return;
      // The last step ends the record first and the round after it.
      End(o);
      birch_round_end();
      return;
  }
}

void birch_stage_obj_side_spawner() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr16(o + 54, 2);
      wr16(o + 56, 10);
      wr16(o + 60, 0);
      // Nothing else sets the side it compares with.
      wr16(o + 58, 0);
      return;
    case 2: return SideSpawn(o);
    default: return End(o);
  }
}

void birch_stage_obj_weights() {
  const uint32_t o = cpu.a0;
  struct Weight {
    uint16_t dx, z, timer;
  };
  constexpr Weight kWeights[4] = {{288, 88, 1}, {320, 69, 20}, {352, 51, 40}, {384, 30, 60}};
  // Runs through in a single call. The timers grow with the distance, 1, 20, 40 and 60, and an
  // empty pool ends the row early.
  for (const Weight& w : kWeights) {
    const uint32_t b = Take(birch_obj_alloc_b, 17, 0, 0, 0, Camera() + w.dx, w.z);
    if (b == 0) break;
    wr16(b + kObjHeight, 192);
    wr16(b + 46, w.timer);
  }
  End(o);
}

void birch_stage_obj_time_limit() {
  const uint32_t o = cpu.a0;
  const uint32_t a5 = A5();
  switch (rd8(o + kRoutine)) {
    case 0: {
      // The position fields carry a 32-bit time, not a place: Z is the high word, X the low one. Z
      // 0 with X 3600 is 3600 frames; Z 1 with X 0 is 65536.
      const uint32_t time = (rd16(o + kObjZ) << 16) | rd16(o + kObjX);
      wr8(o + kRoutine, 2);
      wr32(o + 32, time);
      // The second copy is kept unchanged, so that the limit can be set again from it.
      wr32(o + 36, time);
      return;
    }
    case 2: break;
    default: return End(o);
  }
  if (rd8(a5 + kClockStop) != 0 || rd8(a5 + kRoundEnded) != 0) return End(o);
  if (rd8(o + kSub) == 0) {
    if (!Down32(o + 32)) return;
    // After the first call for help, more enemies come every 1200 frames.
    wr32(o + 32, 1200);
    wr8(o + kSub, 2);
    return HurryUp();
  }
  if (Down32(o + 32)) {
    wr32(o + 32, 1200);
    return HurryUp();
  }
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    if (rd8(p + kObjActive) != 0 && rd8(p + kRoutine) == 4) {
      // Once time has run out, a player in routine 4 brings half the first limit back: 3600
      // becomes 1800, and the count returns to its first step.
      wr32(o + 32, rd32(o + 36) / 2);
      wr8(o + kSub, 0);
      return;
    }
  }
}

// The routines of the 64-byte objects' types 0-12 (entry 8 is empty).
const Routine BirchSmallObjTypeTable[13] = {
    birch_rising_gate,           birch_wave_spawner,          birch_stage_obj_wave,       birch_stage_obj_round_end,
    birch_stage_obj_guard_group, birch_stage_obj_stragglers,  birch_stage_obj_procession, birch_timed_spawner,
    nullptr,                     birch_stage_obj_side_spawner, birch_stage_obj_weights,   birch_stage_obj_pair_spawner,
    birch_stage_obj_time_limit,
};
