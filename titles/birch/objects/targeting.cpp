// Target choice, approach and the AI tables: which player an enemy goes
// after, where beside it to stand, its random reactions and actions, the
// nearer ride object, the hit records a player's panel reads, and the entry
// at a screen edge.
#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

// The reaction patterns, and the rows of the non-carriers (types 0-18) and
// the carriers (types 0-16) made of them.
constexpr const char* kPatterns[17] = {
    "0201010100102101", "0111112201111122", "0000012200000122", "1221012112102121", "0100010000100010",
    "0111122201111222", "0000111200001112", "1111220000000000", "0212012020102102", "1210121221210121",
    "0000000000000000", "0000111200011122", "0000011200000112", "0023223112322322", "0201210220102102",
    "0021010100102101", "0000001111111111",
};
constexpr char kRows[] = "AABCDEFGHIJKKLHMNKI" "AABOAPQAAAAAAAHAI";
// A row of pattern K: no reaction.
constexpr uint32_t FirstRowOf(char pattern) {
  uint32_t r = 0;
  while (kRows[r] != pattern) ++r;
  return r;
}
constexpr uint32_t kNoReactionRow = FirstRowOf('K');

// The digits are read by birch_obj_random_reaction: 0 nothing, 1 another player, 2 the other side,
// 3 the other depth. One of 16 cells is drawn at random, so row 0, pattern A, reacts in 8 cases of
// 16.
constexpr std::array<std::array<uint8_t, 16>, 36> MakeReactions() {
  std::array<std::array<uint8_t, 16>, 36> t{};
  for (uint32_t r = 0; r < 36; ++r)
    for (uint32_t c = 0; c < 16; ++c) t[r][c] = uint8_t(kPatterns[kRows[r] - 'A'][c] - '0');
  return t;
}

// How many cells of each row hold the actions 0, 2, 4, 6.
constexpr uint8_t kActionCounts[8][3][4] = {
    {{4, 6, 10, 12}, {5, 7, 11, 9}, {6, 8, 12, 6}},  {{4, 6, 10, 12}, {6, 9, 9, 8}, {8, 12, 8, 4}},
    {{2, 6, 12, 12}, {6, 10, 14, 2}, {12, 18, 2, 0}}, {{0, 4, 8, 20}, {3, 9, 20, 0}, {8, 24, 0, 0}},
    {{0, 0, 8, 24}, {0, 8, 24, 0}, {4, 28, 0, 0}},   {{0, 0, 20, 12}, {0, 4, 0, 28}, {4, 0, 0, 28}},
    {{4, 0, 0, 28}, {0, 6, 16, 10}, {0, 16, 10, 6}}, {{0, 0, 0, 32}, {0, 8, 24, 0}, {32, 0, 0, 0}},
};

// The four counts of a row must add up to its 32 cells. Table 0, row 0 holds action 0 in cells
// 0-3, action 2 in 4-9, action 4 in 10-19 and action 6 in 20-31.
constexpr std::array<ActionTable, 8> MakeActions() {
  std::array<ActionTable, 8> t{};
  for (uint32_t k = 0; k < 8; ++k)
    for (uint32_t r = 0; r < 3; ++r) {
      uint32_t c = 0;
      for (uint32_t a = 0; a < 4; ++a)
        for (uint32_t n = 0; n < kActionCounts[k][r][a]; ++n) t[k][r][c++] = uint8_t(2 * a);
    }
  return t;
}

constexpr uint8_t kActionRowMap[18] = {0, 0, 0, 1, 0, 2, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};

uint32_t A5() { return BirchA5(); }
uint32_t Player(uint32_t i) { return A5() + kPlayers + i * kPlayerBytes; }
// Any nonzero status counts as present, while InPlay wants bit 0: a status of 2 is present but not
// in play.
bool Present(uint32_t i) { return rd8(Player(i) + kStatus) != 0; }
bool InPlay(uint32_t i) { return (rd8(Player(i) + kStatus) & 1) != 0; }
uint32_t Tick() { return rd8(A5() + kGameFrameCounter); }

void Choose(uint32_t i) {
  cpu.a6 = Player(i);
  cpu.d0 = i;
  cpu.result = int32_t(i);
}

void SetTarget(uint32_t o, uint32_t i) {
  cpu.a6 = Player(i);
  wr16(o + kTarget, BirchHandleOf(cpu.a6));
  wr8(o + kTargetIndex, i);
}

void Result(uint32_t d0) {
  cpu.d0 = d0;
  cpu.result = int32_t(d0);
}

uint32_t Distance(uint32_t o, uint32_t other) {
  cpu.a0 = o;
  cpu.d0 = rd16(other + kXi);
  cpu.d1 = rd16(other + kZi);
  birch_manhattan_dist();
  return cpu.d0 & 0xFFFF;
}

// Of two players, the nearer (the first on a tie).
uint32_t Nearer(uint32_t o, uint32_t i, uint32_t j) {
  return Distance(o, Player(j)) < Distance(o, Player(i)) ? j : i;
}
// With neither in play the answer is j, so the caller still gets a player.
uint32_t PairChoice(uint32_t o, uint32_t i, uint32_t j) {
  if (!InPlay(i)) return j;
  if (!InPlay(j)) return i;
  return Nearer(o, i, j);
}

// Negates both approach offsets unless approach_dx already has the sign.
void MakeSign(uint32_t o, bool negative) {
  // Both offsets turn together and so keep their relation to each other; 0 counts as positive.
  const bool is_negative = sx16(rd16(o + kApproachDx)) < 0;
  if (is_negative == negative) return;
  wr16(o + kApproachDx, -rd16(o + kApproachDx));
  wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
}

// One unsigned compare tests -low <= v < width - low on a 16-bit difference: with 7 and 16, a
// difference of -7 gives 0 and passes, 8 gives 15 and passes, 9 gives 16 and fails.
bool InWindow(uint32_t v, uint32_t low, uint32_t width) { return ((v + low) & 0xFFFF) < (width & 0xFFFF); }

void AimAt(uint32_t field, bool with_depth) {
  const uint32_t o = cpu.a0, t = cpu.a6;
  uint32_t off = rd16(o + field);
  if (rd8(t + kFacing) != 0) off = -off;
  const uint32_t tx = rd16(t + kXi);
  uint32_t px = (tx + off) & 0xFFFF;
  if (sx16(px) < 0) px = 0;
  // A point off the 384-pixel screen moves to the target's other side, which is not tested again:
  // target 350, offset 48 and camera 0 give 398, so 302 is used.
  if (!InWindow(px - rd16(A5() + kCameraX), 0, 384)) px = (tx - off) & 0xFFFF;
  const uint32_t pz = rd16(t + kZi) + (with_depth ? rd16(o + kWork174) : 0);
  cpu.d0 = px;
  cpu.d1 = pz & 0xFFFF;
  birch_angle_to_point();
  // Rounds the 256-step angle to the nearest of 32 directions: 11 gives 1, 12 gives 2, and 252
  // wraps to 0.
  wr8(o + kDirection, ((cpu.d6 + 4) & 0xFF) / 8);
}

// Takes the first player in slot order, not the nearest, whose Z is -7 to 8 and whose X is -n to n
// - 1 from the object, n coming in d1. On a match a6 is the player and d0 = 1; otherwise the old
// target stays and d0 = 0.
void PlayerTest(bool test_b) {
  const uint32_t o = cpu.a0;
  const uint32_t n = cpu.d1 & 0xFFFF;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    if (!InPlay(i)) continue;
    if (!InWindow(rd16(p + kZi) - rd16(o + kZi), 7, 16)) continue;
    if (!InWindow(rd16(p + kXi) - rd16(o + kXi), n, 2 * n)) continue;
    SetTarget(o, i);
    if (test_b && rd8(o + kCarrier) == 0) {
      const bool left = sx16(rd16(p + kXi)) < sx16(rd16(o + kXi));
      // A player on the left gives facing 0x20 and positive offsets. The sign must be settled
      // before birch_obj_aim_offset, which reads the offset and takes the player from the a6 that
      // SetTarget left.
      MakeSign(o, !left);
      wr8(o + kFacing, left ? 0x20 : 0);
      birch_obj_aim_offset();
      wr8(o + kDirectionSaved, rd8(o + kDirection));
    }
    cpu.a6 = p;
    return Result(1);
  }
  Result(0);
}

// Writes {handle, vitality_max, vitality, vitality_shown} of `enemy` into
// the ring of `player`.
void PostInto(uint32_t player, uint32_t enemy) {
  const uint32_t first = rd16(player + kPlHitRing);
  if (first < 4) return;  // no ring given to this record
  const uint32_t ring = BirchHandleAddr(first);
  // The write offset stands 4 bytes before the ring. The mask keeps it within 16 records of 8
  // bytes, so 120 is followed by 0 and the oldest record is overwritten.
  const uint32_t write = rd16(ring - 4) & 0x7F;
  const uint32_t at = ring + write;
  wr16(at, BirchHandleOf(enemy));
  wr16(at + 2, rd16(enemy + kVitalityMax));
  wr16(at + 4, rd16(enemy + kVitality));
  wr16(at + 6, rd16(enemy + kVitalityShown));
  wr16(ring - 4, (write + 8) & 0x7F);
}

void PickAction(uint32_t table) {
  cpu.a1 = Addr(&BirchActionTables[table]);
  birch_ai_pick_action();
}

}  // namespace

const std::array<std::array<uint8_t, 16>, 36> BirchReactionTable = MakeReactions();
const std::array<ActionTable, 8> BirchActionTables = MakeActions();

void birch_select_player1() { Choose(0); }
void birch_select_player2() { Choose(1); }
void birch_select_player3() { Choose(2); }

void birch_obj_target_player() {
  const uint32_t o = cpu.a0;
  const uint32_t ref = rd8(o + kPlayerRef);
  // References of 2 and up share the third record, but the index keeps the raw value;
  // birch_obj_random_reaction folds it the same way.
  cpu.a6 = Player(ref < 2 ? ref : 2);
  wr16(o + kTarget, BirchHandleOf(cpu.a6));
  wr8(o + kTargetIndex, ref);
}

void birch_any_player_active() { Result(InPlay(0) || InPlay(1) || InPlay(2) ? 1 : 0); }

void birch_target_in_x_range() {
  const uint32_t o = cpu.a0, n = cpu.d0 & 0xFFFF, tick = Tick();
  uint32_t present[3], count = 0;
  for (uint32_t i = 0; i < 3; ++i)
    if (Present(i)) present[count++] = i;
  // Player 0 stands when nobody is present. With three present the counter's low two bits give 0,
  // 0, 1, 2, so the first comes up twice as often as either other. Being present is enough here,
  // in play or not.
  uint32_t chosen = 0;
  if (count == 1) chosen = present[0];
  else if (count == 2) chosen = present[tick & 1];
  else if (count == 3) chosen = (tick & 2) == 0 ? 0 : (tick & 1) ? 2 : 1;
  cpu.a6 = Player(chosen);
  Result(InWindow(rd16(o + kXi) - rd16(cpu.a6 + kXi), n, 2 * n) ? 1 : 0);
}

void birch_pick_nearest_player() {
  const uint32_t o = cpu.a0;
  uint32_t present[3], count = 0;
  for (uint32_t i = 0; i < 3; ++i)
    if (Present(i)) present[count++] = i;
  // The second player stands when nobody is present. A lone present player is taken without asking
  // whether it is in play.
  uint32_t chosen = 1;
  if (count == 1) {
    chosen = present[0];
  } else if (count == 2) {
    chosen = PairChoice(o, present[0], present[1]);
  } else if (count == 3) {
    // A player out of play is dropped and PairChoice settles the other two, even when one of those
    // is out as well.
    if (!InPlay(2)) chosen = PairChoice(o, 0, 1);
    else if (!InPlay(1)) chosen = PairChoice(o, 0, 2);
    else if (!InPlay(0)) chosen = PairChoice(o, 1, 2);
    else chosen = Nearer(o, Nearer(o, 0, 1), 2);
  }
  cpu.a0 = o;
  Choose(chosen);
}

void birch_pick_player_b() { PlayerTest(true); }
void birch_pick_player_c() { PlayerTest(false); }

void birch_obj_random_reaction() {
  const uint32_t o = cpu.a0;
  const uint32_t type = rd8(o + kType);
  uint32_t row = rd8(o + kCarrier) != 0 ? 19 + type : type;
  // Carriers of type 17 on, like any type past the rows, have no reaction.
  if ((rd8(o + kCarrier) != 0 && type >= 17) || row >= BirchReactionTable.size()) row = kNoReactionRow;
  birch_rand_byte();
  const uint32_t cell = BirchReactionTable[row][cpu.d0 & 15];
  if (cell == 0) return Result(0);
  if (cell == 2) {
    wr16(o + kApproachDx, -rd16(o + kApproachDx));
    wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
    return Result(1);
  }
  if (cell >= 3) {
    wr16(o + kWork174, -rd16(o + kWork174));
    return Result(1);
  }
  // The two others, in the order the coin reads them: clear, then set.
  constexpr uint32_t kOthers[3][2] = {{1, 2}, {2, 0}, {1, 0}};
  const uint32_t from = rd8(o + kTargetIndex);
  const uint32_t* others = kOthers[from < 2 ? from : 2];
  // With both others in play the frame counter's bit 0 decides: from player 0, an even count gives
  // player 1 and an odd one player 2. With neither, the target stays and d0 = 0.
  const bool a = InPlay(others[0]), b = InPlay(others[1]);
  if (!a && !b) return Result(0);
  const uint32_t chosen = a && b ? others[Tick() & 1] : a ? others[0] : others[1];
  SetTarget(o, chosen);
  Result(1);
}

void birch_ai_pick_action() {
  const uint32_t o = cpu.a0, table = cpu.a1;
  const uint32_t action_row = rd8(o + kActionRow);
  const uint32_t row = action_row < sizeof kActionRowMap ? kActionRowMap[action_row] : 0;
  birch_rand_byte();
  const uint32_t column = cpu.d0 & 31;
  // Actions are 0 to 6, so steps of 8 keep the variants apart: action 4 of variant 2 gives 20.
  cpu.d1 = (rd8(table + 32 * row + column) + 8 * rd8(o + kVariant)) & 0xFFFF;
}

void birch_ai_pick_action_t0() { PickAction(0); }
void birch_ai_pick_action_t1() { PickAction(1); }
void birch_ai_pick_action_t2() { PickAction(2); }
void birch_ai_pick_action_t3() { PickAction(3); }
void birch_ai_pick_action_t4() { PickAction(4); }
void birch_ai_pick_action_t5() { PickAction(5); }
void birch_ai_pick_action_t6() { PickAction(6); }
void birch_ai_pick_action_t7() { PickAction(7); }

void birch_obj_mirror_offsets() {
  const uint32_t o = cpu.a0;
  // AimAt negates the offset once more for a target facing left, so equal facings put the point
  // behind the target and opposite ones in front of it.
  const bool same = (rd8(o + kFacing) == 0) == (rd8(cpu.a6 + kFacing) == 0);
  MakeSign(o, same);
}

void birch_obj_side_offsets() {
  const uint32_t o = cpu.a0, t = cpu.a6;
  // The sign follows the side the object already stands on, whatever the target's facing. A spot
  // off the screen then flips both offsets: object 360, target 350, offset 48 and camera 0 give
  // 398, so the offset becomes -48.
  MakeSign(o, sx16(rd16(o + kXi) - rd16(t + kXi)) < 0);
  if (!InWindow(rd16(t + kXi) + rd16(o + kApproachDx) - rd16(A5() + kCameraX), 0, 384)) {
    wr16(o + kApproachDx, -rd16(o + kApproachDx));
    wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
  }
}

void birch_obj_aim_offset() { AimAt(kApproachDx, true); }
void birch_obj_aim_offset2() { AimAt(kApproachDx2, false); }

void birch_pick_nearer_aux() {
  const uint32_t o = cpu.a0;
  uint32_t usable[2], count = 0;
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t r = A5() + kAuxObjects + i * kObjectBytes;
    // A record qualifies only when visible, with status exactly 1 and variant 0. If neither does,
    // a1 is not written; on equal distance the first wins.
    if (rd8(r + kStatus) == 1 && rd8(r + kVisible) != 0 && rd8(r + kVariant) == 0) usable[count++] = r;
  }
  if (count == 0) return Result(0);
  uint32_t chosen = usable[0];
  if (count == 2 && Distance(o, usable[1]) < Distance(o, usable[0])) chosen = usable[1];
  cpu.a0 = o;
  cpu.a1 = chosen;
  Result(1);
}

// Here a0 is the object whose vitality is posted and its partner the player; in
// birch_obj_post_hit2 a0 is the player and the partner is posted. Both write to the player's ring,
// and neither does while kBanner is nonzero.
void birch_obj_post_hit() {
  const uint32_t o = cpu.a0;
  if (rd8(A5() + kBanner) != 0) return;
  const uint32_t partner = BirchHandleAddr(rd16(o + kPartner));
  if (rd8(partner + kPoolId) == kPoolIdPlayer) PostInto(partner, o);
}

// An enemy's blow on a player (a0 the enemy, a1 the player): the blow's
// index is the enemy's attack id +40 AND 31 in its damage and stun rows
// (+112, +116); an enemy whose rows were never set deals nothing.
void birch_enemy_blow_damage() {
  const uint32_t e = cpu.a0, p = cpu.a1;
  const uint32_t index = rd8(e + kAttackId) & 31;
  const uint32_t damage_row = rd32(e + 112), stun_row = rd32(e + 116);
  // Stun adds up from blow to blow, while damage replaces the last value, so a blow without a
  // damage row still sets byte 108 to 0.
  if (stun_row != 0) wr8(p + 109, rd8(p + 109) + rd8(stun_row + index));
  const uint32_t damage = damage_row != 0 ? rd8(damage_row + index) : 0;
  wr8(p + 108, damage);
  cpu.d0 = damage;
}

void birch_obj_post_hit2() {
  const uint32_t p = cpu.a0;
  if (rd8(A5() + kBanner) != 0) return;
  const uint32_t partner = BirchHandleAddr(rd16(p + kPartner));
  if (rd8(partner + kPoolId) == kPoolIdA) PostInto(p, partner);
}

void birch_enter_offscreen() {
  const uint32_t o = cpu.a0, a5 = A5();
  const int32_t scroll = sx16(rd16(a5 + kCameraX));
  uint32_t chosen = 0;
  int32_t best = 0x7FFFFFFF;
  for (uint32_t i = 0; i < 3; ++i) {
    // Distances to the nearer edge reach 192 at most, so 512 loses to any player in play; with
    // none in play, player 0 is taken. With the camera at 1000, players at 1100 and 1300 give 100
    // and 84, and the second is chosen.
    int32_t e = 512;
    if (InPlay(i)) {
      const int32_t x = sx16(rd16(Player(i) + kXi) - uint32_t(scroll));
      e = x < 192 ? x : 384 - x;
    }
    if (e < best) {
      best = e;
      chosen = i;
    }
  }
  const uint32_t p = Player(chosen);
  wr16(o + kZi, rd16(p + kZi));
  const uint32_t facing = rd8(p + kFacing);
  wr8(o + kFacing, facing);
  // The edge follows the player's facing, not the edge it is near: facing left brings the object
  // in 32 pixels past the right edge, heading 24 (-X); otherwise it starts 32 pixels left of the
  // screen, heading 8 (+X). Type 6 gets direction 0 either way.
  wr16(o + kXi, uint32_t(facing != 0 ? scroll + 416 : scroll - 32));
  wr8(o + kDirection, rd8(o + kType) == 6 ? 0 : facing != 0 ? 24 : 8);
  Result(0);
}
