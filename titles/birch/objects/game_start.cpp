// The game's start: stage and round, the two difficulty levels with their
// step timers, the game flags, the players' records from the characters
// chosen, their lives, panels and hit-record lists; the refresh of the
// records that every initialisation runs by each player's state, and its
// form for the ending scene; the panels' redraw.
#include <cstring>

#include "shell/save/save_flow.h"
#include "titles/birch/objects/stages.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

uint32_t A5() { return BirchA5(); }
uint32_t Player(uint32_t i) { return A5() + kPlayers + i * kPlayerBytes; }

// States count in twos, which is why they are halved before each switch. State and substate are
// neighbours, so a word written at +2 sets both.
constexpr uint32_t kPlState = 2, kPlSub = 3, kPlVitalityMax = 6, kPlPoolId = 14, kPlFacing = 31;
constexpr uint32_t kPlHitList = 210;
// With two panels, slot 1 takes the position that slot 2 has in the three-panel layout.
constexpr uint32_t kPanelsThree[3] = {0x408, 0xC08, 0x1408}, kPanelsTwo[3] = {0x408, 0x1408, 0xC08};

// Takes one off a packed BCD count: 0x10 becomes 0x09. The flags are cleared first because SBCD
// also subtracts the X flag. Callers check for zero beforehand, as 0x00 would wrap to 0x99.
uint8_t BcdDown(uint8_t v) {
  const uint8_t one = 1;
  ccr_set(0);
  sbcd(&one, &v);
  return v;
}

// Compares the stage byte and the byte after it as one word.
bool Stage5Round1() { return rd16(A5() + kStage) == 0x0105; }

// Two or more players raise both settings by one, up to 7: settings of 3 and 7 become 4 and 7. The
// cap keeps the results within the same range as the masked settings.
void Adjusted(uint32_t a5, uint32_t& s1, uint32_t& s2) {
  s1 = rd8(a5 + kLevel1) & 7;
  s2 = rd8(a5 + kLevel2) & 7;
  if (rd8(a5 + kPlayerCount) >= 2) {
    s1 = s1 < 7 ? s1 + 1 : 7;
    s2 = s2 < 7 ? s2 + 1 : 7;
  }
}

// Builds the whole state of both levels afresh: counters full, current level back at its start.
// Calling it when the number of players changes therefore also drops the steps TickLevel has made
// so far.
void LevelsFromSettings() {
  const uint32_t a5 = A5();
  uint32_t s1, s2;
  Adjusted(a5, s1, s2);
  const bool more = rd8(a5 + kPlayerCount) >= 2;
  wr16(a5 + kLevel1Reload, BirchLevelIntervalTable1[s1]);
  wr16(a5 + kLevel1Counter, BirchLevelIntervalTable1[s1]);
  wr16(a5 + kLevel2Reload, BirchLevelIntervalTable2[s2]);
  wr16(a5 + kLevel2Counter, BirchLevelIntervalTable2[s2]);
  const uint32_t start1 = BirchLevelStartTable1[s1];
  wr8(a5 + kLevel1Start, start1);
  wr8(a5 + kLevel1Now, start1);
  wr16(a5 + kLevel1Value, BirchLevelValueTable1[start1]);
  wr16(a5 + kLevel1ValueCopy, BirchLevelValueTable1[start1]);
  // The ceiling is 4 steps above the start, or 6 with two or more players, and at most 15, the
  // last index TickLevel uses in the value tables. A start of 12 with two players gives 18, held
  // to 15.
  const uint32_t max1 = start1 + (more ? 6 : 4);
  wr8(a5 + kLevel1Max, max1 > 15 ? 15 : max1);
  // The second level's start is read from the setting itself.
  const uint32_t start2 = BirchLevelStartTable2[rd8(a5 + kLevel2) & 7];
  wr8(a5 + kLevel2Start, start2);
  wr8(a5 + kLevel2Now, start2);
  wr16(a5 + kDamageAdjust, uint16_t(BirchLevelValueTable2[start2]));
  wr16(a5 + kLevel2ValueCopy, uint16_t(BirchLevelValueTable2[start2]));
  // The number of players changes this level's step interval through s2, but neither its start nor
  // its ceiling.
  const uint32_t max2 = start2 + 4;
  wr8(a5 + kLevel2Max, max2 > 15 ? 15 : max2);
}

// Counts one call down and raises the level by one when the counter runs out; with a reload of 3
// that is every third call. The arguments are offsets from A5, so the same steps serve both
// levels, and `second` picks the value table.
void TickLevel(uint32_t counter, uint32_t reload, uint32_t now, uint32_t max, uint32_t value, uint32_t copy,
               bool second) {
  const uint32_t a5 = A5();
  // A counter already at 0 wraps to 0xFFFF, so it takes another 65536 calls to run out.
  const uint32_t left = (rd16(a5 + counter) - 1) & 0xFFFF;
  wr16(a5 + counter, left);
  if (left != 0) return;
  wr16(a5 + counter, rd16(a5 + reload));
  const uint32_t level = rd8(a5 + now);
  // At the ceiling the counter has still been reloaded, but the level and its values stay as they
  // are.
  if (level >= rd8(a5 + max)) return;
  wr8(a5 + now, level + 1);
  const uint32_t v = second ? uint16_t(BirchLevelValueTable2[(level + 1) & 15]) : BirchLevelValueTable1[(level + 1) & 15];
  wr16(a5 + value, v);
  wr16(a5 + copy, v);
}

// The character's colours and its routine (look and power by level).
void CharacterSetUp(uint32_t p) {
  // Both routines take the record from cpu.a0. It is set before each call so that nothing depends
  // on what the first one leaves there.
  cpu.a0 = p;
  birch_player_char_params();
  cpu.a0 = p;
  birch_player_char_setup();
}

void Vitality80(uint32_t p) {
  wr16(p + kPlVitalityMax, kVitalityFull);
  wr16(p + kPlVitality, kVitalityFull);
  wr16(p + kPlVitalityShown, kVitalityFull);
}

void FieldsReset(uint32_t p) {
  cpu.a0 = p;
  birch_player_fields_reset();
}

// Brings a player back in at state 0, for a later stage or after a lost life. The maximum is
// always refilled, but the current and shown vitality only when no checkpoint resume is pending.
void ReEntry(uint32_t p) {
  CharacterSetUp(p);
  wr8(p + kPlState, 0);
  wr16(p + kPlVitalityMax, kVitalityFull);
  if (IsCheckpointResumePending() != 0) {
    // The current and shown vitality are not written on this path, so the values in the record are
    // not replaced by full ones here.
    RequestCheckpointResume();
  } else {
    wr16(p + kPlVitality, kVitalityFull);
    wr16(p + kPlVitalityShown, kVitalityFull);
  }
  wr8(p + kPlSub, Stage5Round1() ? 6 : 4);
  FieldsReset(p);
}

// Takes each player into the next round by the state the last one ended in. Every handled state
// reloads the character, and each path ends in birch_player_fields_reset or, between stages,
// birch_player_respawn. Other states are left untouched.
void Refresh(uint32_t p) {
  const uint32_t a5 = A5();
  switch (rd8(p + kPlState) / 2) {
    case 0:
      // A stage word of 0 is the very start of a game; anything later goes through ReEntry, which
      // respects a pending resume.
      if (rd16(a5 + kStage) != 0) return ReEntry(p);
      CharacterSetUp(p);
      wr16(p + 2, 0);
      wr16(p + 4, 0);
      Vitality80(p);
      return FieldsReset(p);
    case 1:
      CharacterSetUp(p);
      // On a stage transition the player is placed at an entry spot and keeps state and substate.
      // Vitality is not refilled on either path of this case.
      if (rd8(a5 + kStageTransition) != 0) {
        cpu.a0 = p;
        return birch_player_respawn();
      }
      wr8(p + kPlState, 0);
      wr8(p + kPlSub, Stage5Round1() ? 6 : 4);
      return FieldsReset(p);
    case 2:
      // State 4 costs a life. Lives are BCD, hence BcdDown. With none left, player and panel both
      // go to state 6, and birch_panels_redraw then draws that state's elements.
      if (rd8(p + kPlLives) != 0) {
        wr8(p + kPlLives, BcdDown(rd8(p + kPlLives)));
        return ReEntry(p);
      }
      CharacterSetUp(p);
      wr8(p + kObjActive, 2);
      wr8(p + 1, 0);
      wr8(p + kPlState, 6);
      wr8(p + kPlSub, 0);
      wr8(p + kPlSlotState, 6);
      wr8(p + kPlSlotStep, 0);
      return FieldsReset(p);
    case 3:
      CharacterSetUp(p);
      return FieldsReset(p);
    default: return;
  }
}

// `from_params` is true for a player coming from state 4, who skips birch_level_min.
void EndingSetUp(uint32_t p, bool from_params) {
  if (!from_params) {
    cpu.a0 = p;
    birch_level_min();
  }
  CharacterSetUp(p);
  wr16(p + 2, 0);
  wr16(p + 4, 0);
  // Comes after the word clear at +2, which covers this byte too.
  wr8(p + kPlSub, 8);
  Vitality80(p);
  FieldsReset(p);
}

using Routine0 = void (*)();
void Run(uint32_t p, Routine0 r) {
  cpu.a0 = p;
  r();
}

void Place(uint32_t p, uint32_t x, uint32_t z, uint32_t facing) {
  wr16(p + 16, 0);
  wr16(p + 24, 0);
  wr32(p + 20, 0);
  wr16(p + kObjX, x);
  wr16(p + kObjZ, z);
  wr8(p + kPlFacing, facing);
}

}  // namespace

void birch_stage_start() {
  const uint32_t a5 = A5();
  // A demo keeps the stage already set for it; other games begin at stage 0.
  if (rd8(a5 + kGameKind) != 0) wr16(a5 + kStage, 0);
  birch_levels_init();
  birch_scroll_regs_clear();
  birch_sys.effects_hold = 0;
  for (uint32_t at : {4296u, 4297u, 4298u, 4299u, 4301u, uint32_t(kGameCleared), kInputFreeze}) wr8(a5 + at, 0);
  for (uint32_t at : {21464u, 21468u, 21472u}) wr32(a5 + at, 0);
  birch_players_enter();
  birch_attached_full_clear();
  birch_attached2_full_clear();
  birch_aux_full_clear();
  for (uint32_t i = 0; i < 50; ++i) {
    const uint32_t at = a5 + kRanking + 12 * i + 10;
    // Clears the high byte of the word at +10 in each of the 50 ranking entries and keeps the low
    // one.
    wr16(at, rd16(at) & 0x00FF);
  }
  // A resumed game takes its checkpoint back before the checkpoint catches
  // the game as it starts again: without it the saved progress would be
  // caught over by a fresh game.
  if (IsCheckpointResumePending() != 0) {
    // Has to stay after the clears and birch_players_enter, which write the flags and the players'
    // records afresh.
    RestoreCheckpointState();
    CaptureCheckpointState();
  }
}

void birch_levels_init() {
  const uint32_t a5 = A5();
  // A demo runs with fixed settings of 2 and 0 in place of the cabinet's.
  if (rd8(a5 + kGameKind) == 0) {
    wr8(a5 + kLevel1, 2);
    wr8(a5 + kLevel2, 0);
  }
  LevelsFromSettings();
}

void birch_levels_players_changed() { LevelsFromSettings(); }

void birch_levels_tick() {
  TickLevel(kLevel1Counter, kLevel1Reload, kLevel1Now, kLevel1Max, kLevel1Value, kLevel1ValueCopy, false);
  TickLevel(kLevel2Counter, kLevel2Reload, kLevel2Now, kLevel2Max, kDamageAdjust, kLevel2ValueCopy, true);
}

void birch_players_enter() {
  const uint32_t a5 = A5();
  // The wipe also sets kObjActive to 0, so a slot that gets no character below stays inactive, and
  // birch_players_refresh passes over it.
  std::memset(Mem(Player(0)), 0, 3 * kPlayerBytes);
  const bool three = rd8(a5 + kPlayType) == 0;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    wr8(p + kPlSlot, i);
    wr8(p + kPlPoolId, 0);
    wr8(p + kPlSlotState, 0);
    // The handle points 4 bytes into the slot's 132-byte list.
    wr16(p + kPlHitList, BirchHandleOf(a5 + kHitRecordLists + 4 + 132 * i));
    wr32(p + kPlPanel, birch_player_panel(i));
  }
  // A credited game takes the characters its select settled; a demo play
  // and a resumed game (which skips the select) take the ones set for them.
  const bool selected = rd8(a5 + kGameKind) != 0 && rd8(a5 + kGameKind) != 1;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    const uint8_t character = selected ? BirchSelectedChars[i] : birch_sys.demo_characters[i];
    // A negative character (bit 7 set) marks a slot nobody plays.
    if (int8_t(character) < 0) continue;
    wr8(p + kObjCharacter, character);
    // The life being played is not counted: 3 per credit leaves 2.
    wr8(p + kPlLives, uint8_t(rd8(a5 + kLivesPerCredit) - 1));
    wr8(p + kObjActive, 1);
    Vitality80(p);
    if (three) {
      cpu.a0 = p;
      // With three panels each slot has its own credit byte, and the routine replaces the lives
      // written above.
      cpu.a6 = a5 + kCredits + i;
      birch_player_lives_from_credits();
    }
    if (rd8(a5 + kGameKind) == 0) {
      Run(p, birch_demo_player_level);
    } else {
      Run(p, birch_level_min);
      Run(p, birch_level_thresholds);
    }
  }
}

uint32_t birch_player_panel(uint32_t slot) {
  const uint32_t* panels = rd8(A5() + kPlayType) == 0 ? kPanelsThree : kPanelsTwo;
  return BirchImageAddr(kScroll1Map) + panels[slot % 3];
}

// Turns all credits left in the byte at cpu.a6 into lives and empties it. With 3 lives per credit
// and 4 credits, 2 plus four times 3 is 14, stored as BCD 0x14. Free play, the birch_dip_b6
// setting or an empty byte gives just the 2.
void birch_player_lives_from_credits() {
  const uint32_t a5 = A5(), p = cpu.a0, credit = cpu.a6;
  const uint32_t per_credit = rd8(a5 + kLivesPerCredit);
  uint8_t lives = uint8_t(per_credit - 1);
  const uint32_t n = rd8(credit);
  if (rd8(a5 + kFreePlay) == 0 && birch_dip_b6 == 0 && n != 0) {
    wr8(credit, 0);
    // ABCD adds the X flag as well, so it must be clear before the first addition.
    ccr_set(0);
    for (uint32_t c = 0; c < n; ++c) {
      uint8_t add = uint8_t(per_credit);
      abcd(&add, &lives);
    }
  }
  wr8(p + kPlLives, lives);
}

void birch_demo_player_level() {
  const uint32_t p = cpu.a0;
  wr8(p + kPlLevel, BirchDemoLevelTable[rd8(p + kObjCharacter) % 3]);
  birch_level_thresholds();
}

void birch_players_refresh() {
  for (uint32_t i = 0; i < 3; ++i)
    if (rd8(Player(i) + kObjActive) != 0) Refresh(Player(i));
}

// The first pass finds the lowest level among the active players; inactive slots get 15 so that
// they cannot lower it. The second pass activates those slots at that level and sets everyone up.
// With levels 4 and 7 and slot 2 empty, slot 2 is given 4 before its set-up.
void birch_players_ending_start() {
  uint8_t smallest = 15;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    if (rd8(p + kObjActive) == 0) {
      birch_ending_players = uint8_t(birch_ending_players & ~(1u << i));
      wr8(p + kPlLevel, 15);
    }
    const int8_t level = int8_t(rd8(p + kPlLevel));
    if (level < int8_t(smallest)) smallest = uint8_t(level);
  }
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    if (rd8(p + kObjActive) == 0) {
      wr8(p + kPlLevel, smallest);
      wr8(p + kObjActive, 3);
      // State 0 sends the newly added player through the first case below.
      wr8(p + kPlState, 0);
    }
    switch (rd8(p + kPlState) / 2) {
      case 0: EndingSetUp(p, false); break;
      case 2:
        // A player in state 4 pays a life if there is one, and enters the scene even with none
        // left.
        if (rd8(p + kPlLives) != 0) wr8(p + kPlLives, BcdDown(rd8(p + kPlLives)));
        EndingSetUp(p, true);
        break;
      default:
        wr8(p + kObjActive, 3);
        EndingSetUp(p, false);
        break;
    }
  }
}

void birch_panels_redraw() {
  const uint32_t a5 = A5();
  if (rd8(a5 + kPlayType) != 0) birch_score_hiscore_show();
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = Player(i);
    // Panel states are even numbers from 2 to 8; for others, 0 included, nothing is drawn. Only
    // state 4 shows the vitality.
    const uint32_t state = rd8(p + kPlSlotState);
    // Each panel state's elements, in order.
    static const Routine0 kState2[] = {birch_hud_draw_face, birch_hud_draw_name, birch_hud_draw_strip,
                                       birch_hud_draw_score, birch_hud_draw_counter2, birch_hud_draw_counter};
    static const Routine0 kState4[] = {birch_hud_draw_face,     birch_hud_draw_name,     birch_hud_draw_strip,
                                       birch_hud_draw_score,    birch_hud_draw_vitality, birch_hud_draw_counter2,
                                       birch_hud_draw_counter};
    static const Routine0 kState6[] = {birch_hud_draw_face, birch_hud_draw_name, birch_hud_draw_strip,
                                       birch_hud_draw_counter2, birch_hud_draw_score};
    static const Routine0 kState8[] = {birch_hud_draw_initials, birch_hud_draw_face,     birch_hud_draw_name,
                                       birch_hud_draw_strip,    birch_hud_draw_score,    birch_hud_draw_counter2,
                                       birch_hud_draw_counter};
    switch (state) {
      case 2: for (Routine0 r : kState2) Run(p, r); break;
      case 4: for (Routine0 r : kState4) Run(p, r); break;
      case 6: for (Routine0 r : kState6) Run(p, r); break;
      case 8: for (Routine0 r : kState8) Run(p, r); break;
      default: break;
    }
  }
}

// Puts the per-round fields of the record in cpu.a0 back to their starting values. The character,
// level, lives and vitality are not touched here.
void birch_player_fields_reset() {
  const uint32_t p = cpu.a0;
  wr8(p + kPlGrade, 5);
  wr8(p + kPlLastType, 255);
  wr8(p + 100, 255);
  wr8(p + kPlPoolId, 0);
  wr8(p + kObjPlayerNumber, rd8(p + kPlSlot));
  for (uint32_t at : {4u, 60u, 98u, 208u, 216u}) wr16(p + at, 0);
  for (uint32_t at : {45u, 92u, 93u, 96u, 97u, 102u, 103u, 108u, 109u, 124u, 127u, 177u, 204u, 212u, 213u, 215u, 219u,
                      220u, 221u, 222u, 223u, 225u, 235u})
    wr8(p + at, 0);
  if (Stage5Round1()) {
    // X becomes relative to the camera: 1000 with the camera at 900 gives 100. The early return
    // keeps the facing and the longs at +16, +20 and +24, which other rounds clear.
    wr16(p + kObjX, rd16(p + kObjX) - rd16(A5() + kCameraX));
    return;
  }
  wr8(p + kPlFacing, 0);
  for (uint32_t at : {16u, 20u, 24u}) wr32(p + at, 0);
}

// A lighter form of the reset above, for respawns: it leaves the grade, the pool id, the player
// number and the fields at +208 and +235 alone. A new field that must start at 0 belongs in both
// lists unless it should survive a respawn.
void birch_player_fields_clear() {
  const uint32_t p = cpu.a0;
  wr8(p + kPlLastType, 255);
  wr8(p + 100, 255);
  for (uint32_t at : {4u, 60u, 98u, 216u}) wr16(p + at, 0);
  for (uint32_t at : {45u, 92u, 93u, 96u, 97u, 102u, 103u, 108u, 109u, 124u, 127u, 177u, 204u, 212u, 213u, 215u, 219u,
                      220u, 221u, 222u, 223u, 225u})
    wr8(p + at, 0);
  wr8(p + kPlFacing, 0);
}

void birch_player_respawn() {
  const uint32_t a5 = A5(), p = cpu.a0;
  const bool two = rd8(a5 + kPlayType) != 0;
  const uint32_t slot = rd8(p + kPlSlot) % 3;
  // This stage word has its own fixed spots in place of the entry tables.
  if (rd16(a5 + kStage) == 0x0402) return birch_player_respawn_placed();
  birch_player_fields_clear();
  const uint32_t x = two ? BirchEntryXTable2[slot % 2] : BirchEntryXTable3[slot];
  Place(p, x, 56, 0);
}

void birch_player_respawn_placed() {
  struct Spot {
    uint16_t x, z;
    uint8_t facing;
  };
  static constexpr Spot kThree[3] = {{124, 38, 0}, {188, 60, 0}, {268, 38, 0x20}};
  // The three-player spots without the middle one, so slot 1 stands at X 268 here.
  static constexpr Spot kTwo[2] = {{124, 38, 0}, {268, 38, 0x20}};
  const uint32_t p = cpu.a0;
  // Runs before Place because it sets the facing to 0 and would undo a spot's 0x20.
  birch_player_fields_clear();
  const uint32_t slot = rd8(p + kPlSlot) % 3;
  const Spot& s = rd8(A5() + kPlayType) != 0 ? kTwo[slot % 2] : kThree[slot];
  Place(p, s.x, s.z, s.facing);
}

// A player who joins or continues during play: full vitality and the
// slot's panel in the cabinet's layout.
void birch_player_obj_start() {
  const uint32_t p = cpu.a0;
  Vitality80(p);
  wr32(p + kPlPanel, birch_player_panel(rd8(p + kPlSlot)));
}

// The players' colours by character: body palette (+44), weapon palette
// (+181).
const uint8_t BirchCharPaletteTable[2][3] = {{2, 1, 3}, {5, 4, 6}};

void birch_player_char_params() {
  // The remainder keeps the column within the table; character 2 gets palettes 3 and 6.
  const uint32_t c = rd8(cpu.a0 + kObjCharacter) % 3;
  wr8(cpu.a0 + 44, BirchCharPaletteTable[0][c]);
  wr8(cpu.a0 + 181, BirchCharPaletteTable[1][c]);
}

// A full reload of the character's look and power class, whatever the level.
void birch_player_char_setup() {
  const uint32_t p = cpu.a0;
  // Both bytes must be 255 before the call: this is what makes the reload a full one.
  wr8(p + 179, 255);
  wr8(p + 180, 255);
  cpu.a0 = p;
  birch_player_by_character();
}
