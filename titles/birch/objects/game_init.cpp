// The game's start-up task and the initialisations that reset the game
// world when a game or round begins and when the ending scene is set up:
// the DIP settings, the queues, the object arrays' clears, the game flags,
// the stage music and the stage time.
#include <cstring>

#include "titles/birch/objects/stages.h"

// Turns the DIP bytes into the settings the game reads, and brings the work RAM to a known state
// before a game, a round or the ending begins. The start-up task applies the settings first and
// then creates the system and coin tasks. The initialisations share one order: pools and lists,
// the players' records, the scroll, the object arrays, then the flags. State passes between them
// in fields at fixed offsets from A5 and in a few plain globals.
uint8_t birch_dip_b6;
uint8_t birch_scene_cue;
// One bit per player slot. The ending's initialisation sets the bits and
// birch_players_ending_start drops those of inactive slots: with three slots and only slot 1
// active, 7 becomes 2.
uint8_t birch_ending_players;
uint8_t birch_ending_claim;
uint8_t birch_ending_taker;

namespace {

using namespace birch;

uint32_t A5() { return BirchA5(); }

// Clears only the three head words, and +96 in records of kObjectBytes, so other fields keep what
// their last user left; FullClear wipes the whole record. A `pool_id` of 0 leaves the byte at
// kObjNoCompanion alone.
void ClearRecords(uint32_t first, uint32_t count, uint32_t stride, uint32_t pool_id, bool link) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t o = A5() + first + i * stride;
    wr16(o + 0, 0);
    wr16(o + 2, 0);
    wr16(o + 4, 0);
    if (stride == kObjectBytes) wr8(o + 96, 0);
    if (link) wr16(o + kObjLinked, 0);
    if (pool_id != 0) wr8(o + kObjNoCompanion, pool_id);
  }
}

void FullClear(uint32_t first, uint32_t count, uint32_t pool_id) {
  // The wipe comes before the pool ids, which it would otherwise erase.
  std::memset(Mem(A5() + first), 0, count * kObjectBytes);
  if (pool_id == 0) return;
  for (uint32_t i = 0; i < count; ++i) wr8(A5() + first + i * kObjectBytes + kObjNoCompanion, pool_id);
}

// What every initialisation starts with: the pools with their lists, the
// players' hit-record lists.
void PoolsAndLists() {
  birch_obj_pools_init();
  birch_contact_lists_reset();
  birch_hit_lists_clear();
}

void StageArrays() {
  birch_event_reader_clear();
  birch_misc_objs_clear();
  birch_aux_objs_clear();
}

// Unlike birch_game_init, this leaves the kCharacterObjects records, the panels, the music, the
// stage time and the play mode alone. The players are refreshed before `scroll` runs because, for
// stage word 0x0105, their reset subtracts kCameraX from their X and must read the camera as it
// stood.
void Reinit(Routine scroll) {
  PoolsAndLists();
  birch_players_refresh();
  scroll();
  StageArrays();
  birch_attached2_objs_clear();
  birch_game_flags_clear();
  birch_game_flags_clear2();
}

}  // namespace

void birch_main_task() {
  cpu.a5 = A5();
  // Has to precede birch_input_sources_set, which reads the kPlayType and birch_dip_b6 set here.
  birch_apply_dip_settings();
  birch_queues_clear();
  birch_rank_to_ram();
  birch_input_sources_set();
  birch_clear_times_init();
  std::memcpy(BirchWorkRam + kPalette + kPalettePageBytes, kBirchDefaultPalette, kPalettePageBytes);
  birch_obj_pools_init();
  birch_create(15, birch_sys_task);
  birch_create(8, birch_coin_task);
  birch_task_exit();
}

void birch_apply_dip_settings() {
  const uint32_t a5 = A5();
  const uint32_t a = rd8(a5 + kDipA), b = rd8(a5 + kDipB), c = rd8(a5 + kDipC);
  const bool one_each = (a & 0x40) != 0;
  // Bit 6 of the first byte overrides the coin table with one coin, one credit. Otherwise the
  // word's high byte is the coins and its low byte the credits: 0x0201 would be two coins for one
  // credit.
  const uint32_t coin = one_each ? 0x0101 : BirchCoinTable[a & 7];
  // The coin readers take the coins from the record's +6 and the credits
  // from +7.
  for (uint32_t s = 0; s < 3; ++s) {
    wr8(a5 + kCoinRecords + s * kCoinRecordBytes + 6, coin >> 8);
    wr8(a5 + kCoinRecords + s * kCoinRecordBytes + 7, coin & 0xFF);
  }
  wr8(a5 + kDoubleCost, one_each ? 1 : 0);
  // Two three-bit fields: a byte of 0x1A gives level 1 a setting of 2 and level 2 a setting of 3.
  wr8(a5 + kLevel1, b & 7);
  wr8(a5 + kLevel2, (b >> 3) & 7);
  birch_dip_b6 = uint8_t((b >> 6) & 1);
  birch_sys.coin_shooter = birch_dip_b6;
  wr8(a5 + kPlayType, (b >> 7) & 1);
  wr8(a5 + kLivesPerCredit, BirchLivesTable[c & 3]);
  wr8(a5 + kFreePlay, (c >> 2) & 1);
  wr8(a5 + kVideoXor, (c & 0x10) ? 0x80 : 0);
  // Stored inverted: bit 5 set gives 0, and birch_stage_music plays nothing in a demo while this
  // byte is 0.
  wr8(a5 + kDemoSoundOff, (c & 0x20) ? 0 : 1);
  wr8(a5 + kContinuesAllowed, (c >> 6) & 1);
  wr8(a5 + kTestSwitch, (c >> 7) & 1);
}

void birch_queues_clear() {
  const uint32_t a5 = A5();
  wr16(a5 + kSoundWrite, 0);
  wr16(a5 + kSoundRead, 0);
  for (uint32_t i = 0; i < 64; ++i) wr16(a5 + kSoundRing + 2 * i, 0xFFFF);
  wr16(a5 + kCmdWrite, 0);
  wr16(a5 + kCmdRead, 0);
  for (uint32_t i = 0; i < 32; ++i) wr16(a5 + kCmdQueue + 2 * i, 0xFFFF);
}

void birch_input_sources_set() {
  const uint32_t a5 = A5();
  const bool shared = rd8(a5 + kPlayType) != 0 || birch_dip_b6 != 0;
  // When shared, all three handles lead to the first credit byte; otherwise player p has the byte
  // at kCredits + p.
  for (uint32_t p = 0; p < 3; ++p) wr16(a5 + kCreditHandles + 2 * p, BirchHandleOf(a5 + kCredits + (shared ? 0 : p)));
}

void birch_clear_times_init() {
  for (uint32_t s = 0; s < 7; ++s) wr32(A5() + kBestTimes + 4 * s, 215999);
}

// ---- Initialisations ---------------------------------------------------------------------------

void birch_game_init() {
  PoolsAndLists();
  birch_players_refresh();
  birch_scroll_regs_set();
  StageArrays();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
  // Drawn after the refresh, which can move a player's panel to state 6 and so change the elements
  // to draw.
  birch_panels_redraw();
  birch_stage_music();
  birch_stage_time_set();
  birch_game_flags_clear();
  birch_game_flags_clear2();
  birch_play_mode = 2;
}

void birch_game_reinit() { Reinit(birch_scroll_cameras_clear); }
void birch_game_reinit2() { Reinit(birch_scroll_regs_set); }

void birch_ending_init() {
  // Must be set before birch_players_ending_start, which only takes bits away.
  birch_ending_players = rd8(A5() + kPlayType) != 0 ? 3 : 7;
  birch_ending_claim = 0;
  birch_ending_taker = 255;
  birch_scene_cue = 2;
  PoolsAndLists();
  birch_players_ending_start();
  birch_scroll_regs_set();
  StageArrays();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
  birch_game_flags_clear();
  // Only the banner half of birch_game_flags_clear2 is run, since the whole would put
  // birch_scene_cue back to 0.
  birch_banner_flags_clear();
}

// ---- Array clears ----------------------------------------------------------------------------

void birch_hit_lists_clear() {
  for (uint32_t i = 0; i < 3; ++i) std::memset(Mem(A5() + kHitRecordLists + 132 * i), 0, 132);
}

void birch_event_reader_clear() {
  std::memset(birch_sys.stage_event, 0, sizeof birch_sys.stage_event);
  for (uint32_t i = 0; i < 10; ++i) {
    const uint32_t o = A5() + kSmallObjects + i * kSmallObjectBytes;
    wr16(o, 0);
    wr16(o + 2, 0);
    wr16(o + 4, 0);
    wr8(o + kObjType, 0);
  }
}

void birch_misc_objs_clear() { ClearRecords(kMiscObjects, 5, kSmallObjectBytes, 0, false); }

void birch_aux_objs_clear() {
  ClearRecords(kAuxObjects, 2, kObjectBytes, 3, true);
  // The pool id 3 and these numbers are put in here; birch_aux_full_clear leaves both at 0.
  for (uint32_t i = 0; i < 2; ++i) wr8(A5() + kAuxObjects + i * kObjectBytes + kObjPlayerNumber, i);
}

void birch_attached_objs_clear() { ClearRecords(kCharacterObjects, 3, kObjectBytes, 4, true); }
void birch_attached2_objs_clear() { ClearRecords(kAttachedObjects, 3, kObjectBytes, 7, false); }
void birch_attached_full_clear() { FullClear(kCharacterObjects, 3, 4); }
void birch_attached2_full_clear() { FullClear(kAttachedObjects, 3, 7); }
void birch_aux_full_clear() { FullClear(kAuxObjects, 2, 0); }

// ---- Flags, music, time ------------------------------------------------------------------------

void birch_game_flags_clear() {
  const uint32_t a5 = A5();
  for (uint32_t at : {21548u, 21552u, 21594u, 21596u}) wr16(a5 + at, 0);
  for (uint32_t at : {4298u, 4299u, uint32_t(kClockStop), uint32_t(kScreenLock), uint32_t(kScrollPending)})
    wr8(a5 + at, 0);
}

void birch_game_flags_clear2() {
  birch_scene_cue = 0;
  birch_banner_flags_clear();
}

void birch_banner_flags_clear() {
  for (uint32_t at : {kClearFlag, kClearFlag2, uint32_t(kWaveTrigger), kBannerBusy, kBannerBusy + 1, kProcessionFlag})
    wr8(A5() + at, 0);
}

void birch_stage_music() {
  const uint32_t a5 = A5();
  // A credited game (of any kind) or a demo with its sound on.
  if (rd8(a5 + kGameKind) == 0 && rd8(a5 + kDemoSoundOff) == 0) return;
  // Eight entries per stage: stage 2, round 1 reads entry 17. The masks keep the index below 64.
  birch_sound(BirchStageMusicTable[(rd8(a5 + kStage) & 7) * 8 + (rd8(a5 + kRound) & 7)]);
}

void birch_stage_time_set() {
  const uint32_t a5 = A5();
  // The time is set at a stage's round 0 only, so later rounds go on with what is left.
  if (rd8(a5 + kRound) != 0) return;
  const uint32_t stage = rd8(a5 + kStage) & 7;
  wr32(a5 + kFrameCounterB, 0);
  // The time and its limit come from two tables with the same index, so a stage's entries have to
  // be changed together.
  wr32(a5 + kPlayTime, BirchStageTimeBcd[stage]);
  wr32(a5 + kTimeLimit, BirchStageTimeFrames[stage]);
}
