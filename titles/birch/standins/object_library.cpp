// Stand-in for BIRCH's object library and stages (and the players' scene
// mode): the game's start-up task, the DIP decoding, the clears of the
// arrays that are not pooled, the prompts, the stage scroll set-up,
// and the object routines of the attract's scenes (the title's bird and
// text, the story's figures and props). The game's own object routines come
// later; until then the type table's routines do nothing.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/players/sequences.h"
#include "titles/birch/standins/object_library.h"

const uint16_t kBirchStoryAnimations1[4] = {3, 3, 3, 3};
const uint16_t kBirchStoryAnimations2[4] = {6, 6, 6, 6};

uint8_t birch_scene_mode;

namespace {

using namespace birch;

constexpr uint32_t kCoinTable[8][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
constexpr uint8_t kLivesTable[4] = {2, 3, 4, 1};

// Frames of the stand-in's figures (kBirchFrames).
constexpr uint32_t kBirdFrames = 9;  // two frames
constexpr uint32_t kSignFrame = 11, kSoldierFrame = 12;
constexpr uint32_t kFigureShadow = 6;

uint32_t A5() { return BirchA5(); }

void SetFrame(uint32_t o, uint32_t n) {
  if (n >= kBirchFrameCount) return;
  const FrameRecord& f = kBirchFrames[n];
  wr32(o + kObjFrame, Addr(&f));
  wr16(o + kObjPartList, uint32_t(f.part_list));
  wr8(o + kObjParts, f.parts);
  wr16(o + kObjAttribute, (f.attribute & ~0x20u) | (rd8(o + kObjFacing) & 0x20));
  wr16(o + kObjDuration, f.duration);
}

// A figure on display list 3.
void Show(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}

void Place(uint32_t o, int32_t x, int32_t z) {
  if (rd8(o + kObjStarted) != 0) return;
  wr8(o + kObjStarted, 1);
  if (rd16(o + kObjX) == 0 && rd16(o + kObjZ) == 0) {
    wr16(o + kObjX, uint32_t(x));
    wr16(o + kObjZ, uint32_t(z));
  }
}

// ---- The scene's object routines ------------------------------------------------------

// Pool A type 0 of the title: a bird crossing the sky, wings beating.
void TitleBird() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kObjStarted) == 0) {
    wr8(o + kObjStarted, 1);
    wr16(o + kObjX, uint32_t(-40));
    wr16(o + kObjZ, 150);
  }
  const int32_t x = sx16(rd16(o + kObjX)) + 1;
  wr16(o + kObjX, uint32_t(x > 420 ? -40 : x));
  SetFrame(o, kBirdFrames + ((rd8(A5() + kFrameCounter) >> 3) & 1));
  Show(o);
}

// The title's words, once the scroll-in has ended.
void TitleText() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kObjStarted) != 0 || sx16(rd16(A5() + kScroll2Y)) < 768) return;
  wr8(o + kObjStarted, 1);
  birch_print(19);
  birch_print(76);
}

void StoryProp(uint32_t frame, int32_t x, int32_t z) {
  const uint32_t o = cpu.a0;
  Place(o, x, z);
  SetFrame(o, frame);
  wr8(o + kObjShadow, kFigureShadow);
  Show(o);
}
void StorySign() { StoryProp(kSignFrame, 300, 70); }
void StorySoldier() { StoryProp(kSoldierFrame, 290, 40); }

void Nothing() {}

constexpr BirchTypeTable AllNothing() {
  BirchTypeTable t{};
  for (Routine& r : t) r = Nothing;
  return t;
}

}  // namespace

// The game's object routines come with the enemies and the pools' types;
// until then one stand-in enemy serves every pool A type but the extra
// scene's figures (type 17), the pool B and C types free their objects,
// and the built ones run: the score popup (pool C type 15), the effects of
// pool C types 1, 2 and 4, the stage gate (pool C type 0), the small
// target (pool C type 3) and the ending's objects (pool C types 33-35, 46,
// 47).
const BirchTypeTable BirchObjTypeTable = [] {
  BirchTypeTable t = AllNothing();
  for (uint32_t i = 0; i < 26; ++i) t[i] = birch_standin_soldier;
  for (uint32_t i = 26; i < 48; ++i) t[i] = birch_standin_pool_b_type;
  for (uint32_t i = 48; i < 99; ++i) t[i] = birch_standin_pool_c_type;
  t[17] = birch_standin_scene_figure;
  t[48 + 0] = birch_gate;
  t[48 + 3] = birch_target_object;
  t[48 + 1] = birch_fx_type1;
  t[48 + 2] = birch_fx_type2;
  t[48 + 4] = birch_fx_type4;
  t[48 + 15] = birch_standin_popup;
  t[48 + 33] = birch_standin_ending_figure;
  t[48 + 34] = birch_standin_parade;
  t[48 + 35] = birch_standin_ending_keeper;
  t[48 + 46] = birch_standin_closing_figure;
  t[48 + 47] = birch_standin_staff;
  t[108] = birch_weapon_c0;
  t[109] = birch_weapon_c1;
  t[110] = birch_companion_c2_run;
  t[111] = birch_special_fx;
  t[112] = birch_levelup_flash;
  t[113] = birch_mount_run;
  t[114] = birch_mount_run;
  return t;
}();
// The scene mode's table: the title's bird (pool A type 0) and words (the
// 64-byte objects' type 1), the story's soldier and sign (pool A types 2, 6).
const BirchTypeTable BirchTestObjTypeTable = [] {
  BirchTypeTable t = AllNothing();
  t[0] = TitleBird;
  t[2] = StorySoldier;
  t[6] = StorySign;
  t[99 + 1] = TitleText;
  return t;
}();
// Types 2-6 of the 64-byte objects come with the stages.
const Routine BirchSmallObjTypeTable[8] = {birch_rising_gate, birch_wave_spawner, Nothing, Nothing,
                                           Nothing,           Nothing,            Nothing, birch_timed_spawner};

// ---- The game's start-up task ----------------------------------------------------------

void birch_main_task() {
  cpu.a5 = A5();
  const uint32_t a5 = cpu.a5;
  for (uint32_t i = 0; i < 32; ++i) wr16(a5 + kCmdQueue + 2 * i, 0xFFFF);
  wr16(a5 + kCmdWrite, 0);
  wr16(a5 + kCmdRead, 0);
  birch_apply_dip_settings();
  // One credit counter a player in the three-player layout, the shared one
  // otherwise.
  const bool shared = rd8(a5 + kPlayType) != 0 || birch_sys.coin_shooter != 0;
  for (uint32_t p = 0; p < 3; ++p) wr16(a5 + kCreditHandles + 2 * p, BirchHandleOf(a5 + kCredits + (shared ? 0 : p)));
  std::memcpy(BirchWorkRam + kPalette + kPalettePageBytes, kBirchDefaultPalette, kPalettePageBytes);
  birch_obj_pools_init();
  birch_create(15, birch_sys_task);
  birch_create(8, birch_coin_task);
  birch_task_exit();
}

void birch_apply_dip_settings() {
  const uint32_t a5 = A5();
  const uint32_t a = rd8(a5 + kDipA), b = rd8(a5 + kDipB), c = rd8(a5 + kDipC);
  const uint32_t* coin_a = kCoinTable[a & 7];
  const bool one_each = (a & 0x40) != 0;
  wr8(a5 + kCoinRecords + 6, one_each ? 1 : coin_a[0]);
  wr8(a5 + kCoinRecords + 7, one_each ? 1 : coin_a[1]);
  const uint32_t* coin_bc = kCoinTable[(a >> 3) & 7];
  for (uint32_t s = 1; s < 3; ++s) {
    wr8(a5 + kCoinRecords + s * kCoinRecordBytes + 6, coin_bc[0]);
    wr8(a5 + kCoinRecords + s * kCoinRecordBytes + 7, coin_bc[1]);
  }
  wr8(a5 + kDoubleCost, (a >> 6) & 1);
  wr8(a5 + kLevel1, b & 7);
  wr8(a5 + kLevel2, (b >> 3) & 7);
  birch_sys.coin_shooter = uint8_t((b >> 6) & 1);
  wr8(a5 + kPlayType, (b >> 7) & 1);
  wr8(a5 + kLivesPerCredit, kLivesTable[c & 3]);
  wr8(a5 + kFreePlay, (c >> 2) & 1);
  wr8(a5 + kVideoXor, (c & 0x10) ? 0x80 : 0);
  wr8(a5 + kDemoSoundOff, (c & 0x20) ? 0 : 1);
  wr8(a5 + kContinuesAllowed, (c >> 6) & 1);
  wr8(a5 + kTestSwitch, (c >> 7) & 1);
}

// ---- Passes -------------------------------------------------------------------------------

// The scene mode's pass runs the player records as its puppets.
void birch_scene_players_update() { birch_scene_players(); }

void birch_objs_post_pass() {}

void birch_test_obj_passes() {
  birch_scene_mode = 1;
  birch_obj_passes_on(BirchTestObjTypeTable);
  birch_scene_mode = 0;
}

void birch_standin_set_frame(uint32_t object, uint32_t frame) { SetFrame(object, frame); }

// ---- Arrays that are not pooled -------------------------------------------------------------

void birch_misc_objs_clear() {
  for (uint32_t i = 0; i < 5; ++i) wr8(A5() + kMiscObjects + i * kSmallObjectBytes + kObjActive, 0);
}

void birch_attached_objs_clear() { std::memset(Mem(A5() + kCharacterObjects), 0, 3 * kObjectBytes); }
void birch_attached2_objs_clear() { std::memset(Mem(A5() + kAttachedObjects), 0, 3 * kObjectBytes); }

void birch_standin_anim_select() {
  const uint32_t o = cpu.a0;
  uint32_t frame = rd16(cpu.a4 + 2 * (cpu.d0 & 3));
  // The players' frames come a character at a time.
  const uint32_t players = A5() + kPlayers;
  if (o >= players && o < players + 3 * kPlayerBytes) frame += rd8(o + kObjCharacter) % 3;
  SetFrame(o, frame);
}

// ---- Stage set-up ---------------------------------------------------------------------------

void birch_scroll_regs_set() {
  const uint32_t a5 = A5();
  for (uint32_t i = 0; i < 12; ++i) wr16(a5 + kScroll1X + 2 * i, 0);
  wr16(a5 + kCameraX, 0);
  wr16(a5 + kCameraY, 0);
  const uint32_t stage = rd8(a5 + kStage), round = rd8(a5 + kRound);
  uint32_t list2 = 0, list3 = 0;
  if (stage < uint32_t(kStageNumbers) && round < kBirchStages[stage].rounds) {
    list2 = Addr(kBirchStages[stage].scroll2_lists[round]);
    list3 = Addr(kBirchStages[stage].scroll3_lists[round]);
  }
  wr32(a5 + kScroll2Builder + kBuilderList, list2);
  wr32(a5 + kScroll3Builder + kBuilderList, list3);
}


// ---- Small services ---------------------------------------------------------------------------

void birch_prompt_draw() { birch_print(2); }
void birch_prompt_erase() { birch_print(0x80 | 2); }
void birch_prompt_blink() { rd8(A5() + kGameFrameCounter) & 0x10 ? birch_prompt_draw() : birch_prompt_erase(); }

void birch_clear_text_area() {
  const uint32_t map = BirchImageAddr(kScroll1Map);
  for (uint32_t column = 14; column < 50; ++column)
    for (uint32_t row = 8; row < 22; ++row) {
      wr16(map + column * 128 + row * 4, kPanelBlank);
      wr16(map + column * 128 + row * 4 + 2, 0);
    }
}
