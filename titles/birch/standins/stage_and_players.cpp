// Stand-in for the parts of BIRCH's object library and stages, its players
// and its enemies that the game flow calls,
// keeping their contracts: the game's start and a round's set-up, the
// stage titles, the players' panels, the level-up check, the animation and
// draw routines with the contact lists, the blows' damage routines, and a
// small stage of ours so that the flow runs from end to end: each round
// ends after a fixed time, soldiers come and strike, the players walk,
// strike and jump with the pad, are knocked down and lose their lives.
#include <array>
#include <cstring>

#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/standins/object_library.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kBodyBox = 34, kAttackBox = 36, kFlags = 38, kReacting = 45, kStep = 5;

// The stand-in stage: a round lasts this long; soldiers come at these
// frames of it, while fewer than two are on the field.
constexpr uint32_t kRoundFrames = 480;
constexpr uint32_t kSoldierEvery = 150;

// The stage time: the play clock (BCD minutes, seconds, frames) and the
// time limit in frames, by stage.
constexpr uint32_t kStageClock[8] = {0x060300, 0x120100, 0x180100, 0x060100, 0x120100, 0x180100, 0x240100, 0x060100};
constexpr uint32_t kStageFrames[8] = {21780, 43200, 64800, 21600, 43200, 64800, 86400, 21600};
// The music of each stage and round.
constexpr uint8_t kStageMusic[8][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1},     {2, 14, 2, 2, 2, 2, 2, 2},    {3, 3, 3, 3, 3, 3, 3, 3},  {4, 5, 4, 4, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6},     {7, 8, 7, 7, 7, 7, 7, 7},     {3, 22, 3, 22, 3, 9, 9, 9}, {10, 10, 10, 10, 10, 10, 10, 10},
};
// The damage adjustment by the second level setting's start.
constexpr uint8_t kLevel2Start[8] = {7, 9, 11, 13, 15, 5, 3, 1};
constexpr int8_t kLevel2Values[16] = {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 4, 6, 8, 10, 12, 14};
// Entry places of the three players, and their colours by character.
constexpr uint16_t kEntryX[3] = {56, 184, 312};
constexpr uint8_t kBodyPalettes[3] = {2, 1, 3}, kWeaponPalettes[3] = {5, 4, 6};
constexpr uint8_t kDemoLevels[3] = {3, 2, 3};

// Where the players' panels start in the text layer.
constexpr uint32_t kPanels[3] = {0x408, 0xC08, 0x1408};

// The damage and stun of a blow by its attack number: the soldier's, and
// each character's (a second row when riding).
constexpr uint8_t kPlayerDamage[3][32] = {
    {0, 0, 0, 0, 0, 8, 0, 0, 8, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8},
    {0, 0, 0, 0, 0, 12, 0, 0, 12, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12},
    {0, 0, 0, 0, 0, 6, 0, 0, 6, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6},
};
constexpr uint8_t kNoStun[32] = {};

// The boxes: four forms of {x, w, v, h} made from form 0 (see the hit
// pass); every box 24 wide, so that all of them turn about the same point.
struct BoxRecord {
  int16_t forms[16];
};
constexpr BoxRecord MakeBox(int16_t x, int16_t w, int16_t v, int16_t h) {
  return {{x, w, v, h, int16_t(w - x), w, v, h, int16_t(w - x), w, int16_t(h - v), h, x, w, int16_t(h - v), h}};
}
constexpr BoxRecord kBodyBoxRecord = MakeBox(12, 24, 0, 48);
constexpr BoxRecord kItemBoxRecord = MakeBox(12, 24, 0, 24);
constexpr BoxRecord kAttackBoxRecord = MakeBox(30, 24, 8, 32);

std::array<const int16_t*, 542> MakeBodyTable() {
  std::array<const int16_t*, 542> t{};
  t[1] = kBodyBoxRecord.forms;
  t[2] = kItemBoxRecord.forms;
  return t;
}
std::array<const int16_t*, 120> MakeAttackTable() {
  std::array<const int16_t*, 120> t{};
  t[1] = kAttackBoxRecord.forms;
  return t;
}
const std::array<const int16_t*, 542> kBodyBoxes = MakeBodyTable();
const std::array<const int16_t*, 120> kAttackBoxes = MakeAttackTable();

// The stand-in's own state: the round's frames, the scroll state kept over the continue.
struct StandIn {
  uint32_t round_frames;
  uint16_t scroll[12];
  uint16_t camera[2];
};
StandIn g;

uint32_t A5() { return BirchA5(); }
uint32_t Player(uint32_t n) { return A5() + kPlayers + n * kPlayerBytes; }
uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Character(uint32_t o) { return rd8(o + kObjCharacter) % 3; }

void Draw(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}

uint8_t BcdDown(uint8_t v) {
  const uint8_t one = 1;
  ccr_set(0);
  sbcd(&one, &v);
  return v;
}

void StageTime() {
  const uint32_t a5 = A5();
  if (rd8(a5 + kRound) != 0) return;
  const uint32_t stage = rd8(a5 + kStage) & 7;
  wr32(a5 + kFrameCounterB, 0);
  wr32(a5 + kPlayTime, kStageClock[stage]);
  wr32(a5 + kTimeLimit, kStageFrames[stage]);
}

// A player at his entry place, open to the field.
void Respawn(uint32_t p) {
  const uint32_t slot = rd8(p + kPlSlot) % 3;
  wr16(p + kObjX, rd16(A5() + kCameraX) + kEntryX[slot]);
  wr16(p + kObjZ, 38 + 11 * slot);
  wr16(p + kObjHeight, 0);
  wr8(p + kObjFacing, slot == 2 ? 0x20 : 0);
  wr16(p + kPlVitality, kVitalityFull);
  wr16(p + kPlVitalityShown, kVitalityFull);
  wr16(p + kBodyBox, kBodyEntry);
  wr16(p + kAttackBox, 0);
  wr8(p + kReacting, 0);
  wr8(p + kPlReaction, 0);
  wr8(p + kPlAction, 0);
  wr8(p + kObjVisible, 1);
}

void PanelRedraw(uint32_t p) {
  for (Routine r : {birch_hud_draw_face, birch_hud_draw_name, birch_hud_draw_counter, birch_hud_draw_counter2,
                    birch_hud_draw_strip, birch_hud_draw_vitality, birch_hud_draw_score}) {
    cpu.a0 = p;
    r();
  }
}

void PlayersEnter() {
  const uint32_t a5 = A5();
  std::memset(Mem(Player(0)), 0, 3 * kPlayerBytes);
  const bool credited = rd8(a5 + kGameKind) != 0;
  const bool resumed = rd8(a5 + kGameKind) == 1;
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = Player(n);
    wr8(p + kPlSlot, n);
    wr32(p + kPlPanel, Map1() + kPanels[n]);
    if (((rd8(a5 + kPlayersIn) >> n) & 1) == 0) continue;
    const uint8_t character = credited && !resumed ? BirchSelectedChars[n] : birch_sys.demo_characters[n];
    if (character > 2) continue;
    wr8(p + kObjActive, 1);
    wr8(p + kObjCharacter, character);
    wr8(p + kPlLives, uint8_t(rd8(a5 + kLivesPerCredit) - 1));
    wr8(p + kPlGrade, 5);
    wr8(p + kPlLevel, credited ? 0 : kDemoLevels[character]);
    cpu.a0 = p;
    birch_player_char_params();
    if (credited) birch_level_min();
    birch_level_thresholds();
    Respawn(p);
  }
}

// ---- The players in play ----------------------------------------------------------------------

constexpr uint32_t kTimer = 186;  // the stand-in's timer of a move
constexpr uint32_t kMove = 187;   // the move under way

void KnockedOut(uint32_t p) {
  if (rd8(p + kPlLives) != 0) {
    wr8(p + kPlLives, BcdDown(rd8(p + kPlLives)));
    birch_play_clock_min2();
    Respawn(p);
    cpu.a0 = p;
    birch_hud_draw_counter();
    cpu.a0 = p;
    birch_hud_draw_vitality();
    return;
  }
  wr8(p + kObjActive, 2);
  wr8(p + kPlSlotState, 6);
  wr8(p + kPlSlotStep, 0);
  wr8(p + kPlStruck, 0);
  wr8(p + kReacting, 0);
  wr8(p + kPlReaction, 0);
  wr8(p + kPlDefeats, 0);
}

void PlayerInPlay(uint32_t p) {
  const uint32_t a5 = A5();
  const uint32_t n = rd8(p + kPlSlot) % 3;
  const uint32_t held = rd8(a5 + kPlayerInputs + 2 * n);
  const uint32_t pressed = held & ~rd8(a5 + kPlayerInputs + 2 * n + 1);
  const uint32_t attack_object = a5 + kCharacterObjects + n * kObjectBytes;
  wr8(p + kPlHasStruck, 0);
  wr8(p + kPlStruck, 0);
  wr16(attack_object + kAttackBox, 0);
  if (rd16(p + kPlVitality) == 0) {
    // Down for a second, then up again or out of lives.
    wr8(p + kTimer, rd8(p + kTimer) + 1);
    if (rd8(p + kTimer) >= 60) {
      wr8(p + kTimer, 0);
      KnockedOut(p);
    }
    birch_standin_set_frame(p, kFrameLook + Character(p));
    if (rd8(a5 + kGameFrameCounter) & 2) Draw(p);
    return;
  }
  if (rd8(p + kObjActive) == 3) {
    // A level gained, or the stagger of a guard.
    if (rd8(p + kPlLevelUp) != 0) {
      wr8(p + kPlLevelUp, 0);
      wr8(p + kPlLevel, (rd8(p + kPlLevel) + 1) & 15);
      cpu.a0 = p;
      birch_player_by_character();
      wr16(p + kPlVitality, kVitalityFull);
      cpu.a0 = p;
      birch_hud_draw_strip();
      cpu.a0 = p;
      birch_hud_draw_vitality();
    }
    wr8(p + kObjActive, 1);
  }
  if (rd8(p + kReacting) != 0) {
    // Knocked back, away from the blow.
    const uint32_t step = rd8(p + kStep);
    wr8(p + kStep, step + 1);
    if (rd8(p + kPlReaction) >= 2) wr16(p + kObjX, rd16(p + kObjX) + (rd8(p + kObjFacing) ? 2 : uint32_t(-2)));
    if (step >= 16) {
      wr8(p + kReacting, 0);
      wr8(p + kPlReaction, 0);
    }
    cpu.a0 = p;
    birch_hud_draw_vitality();
  } else if (rd8(p + kMove) != 0) {
    wr8(p + kTimer, rd8(p + kTimer) - 1);
    if (rd8(p + kTimer) == 0) {
      wr8(p + kMove, 0);
      wr8(p + kPlAction, 0);
    } else if (rd8(p + kMove) == 1 && rd8(p + kTimer) > 4) {
      const uint32_t w = attack_object;
      wr8(w + kObjActive, 1);
      wr16(w + kObjX, rd16(p + kObjX));
      wr16(w + kObjZ, rd16(p + kObjZ));
      wr8(w + kObjFacing, rd8(p + kObjFacing));
      wr16(w + kAttackBox, kAttackEntry);
    }
  } else if (pressed & 0x10) {
    wr8(p + kMove, 1);
    wr8(p + kTimer, 12);
    wr8(p + kPlAction, rd8(p + kPlLevel) >= 4 && Character(p) == 0 ? 8 : 5);
  } else if (pressed & 0x20) {
    wr8(p + kMove, 2);
    wr8(p + kTimer, 24);
    wr8(p + kPlAction, 11);
  } else {
    // Walking: left and right along the field, up and down in depth.
    int32_t x = sx16(rd16(p + kObjX)), z = sx16(rd16(p + kObjZ));
    const int32_t left = sx16(rd16(a5 + kCameraX)) + 16;
    if (held & 0x01) x += 2, wr8(p + kObjFacing, 0);
    if (held & 0x02) x -= 2, wr8(p + kObjFacing, 0x20);
    if (held & 0x08) z -= 1;
    if (held & 0x04) z += 1;
    x = x < left ? left : x > left + 352 ? left + 352 : x;
    z = z < 20 ? 20 : z > 90 ? 90 : z;
    wr16(p + kObjX, uint32_t(x));
    wr16(p + kObjZ, uint32_t(z));
  }
  const bool walking = (held & 0x0F) != 0 && rd8(p + kMove) == 0;
  const uint32_t pose = rd8(p + kMove) != 0 ? kFrameLook : walking && (rd8(a5 + kGameFrameCounter) & 8) ? kFrameWalk
                                                                                                    : kFrameStand;
  birch_standin_set_frame(p, pose + Character(p));
  wr8(p + kObjShadow, 6);
  Draw(p);
}

// One record of the stand-in character module.
void PlayerFrame(uint32_t p) {
  switch (rd8(p + kObjActive)) {
    case 1:
    case 3: PlayerInPlay(p); break;
    case 4:
      // Joined: in the field once the choice is made.
      if (rd8(p + kPlSlotState) != 4) break;
      Respawn(p);
      wr8(p + kObjActive, 1);
      PanelRedraw(p);
      break;
    default: break;
  }
}

}  // namespace

void birch_standin_scene_figure() {
  const uint32_t o = cpu.a0;
  wr16(o + kObjX, 40 + 36 * (rd8(o + kObjVariant) % 9));
  wr16(o + kObjZ, 50);
  birch_standin_set_frame(o, kFrameStand + rd8(o + kObjVariant) % 3);
  wr8(o + kObjShadow, 6);
  Draw(o);
}

void birch_standin_popup() {
  const uint32_t o = cpu.a0;
  wr16(o + kObjHeight, rd16(o + kObjHeight) + 1);
  if (rd16(o + kObjHeight) >= 40) {
    wr8(o + kObjActive, 0);
    cpu.a0 = o;
    birch_obj_free_c();
    return;
  }
  birch_standin_set_frame(o, kFramePopup);
  Draw(o);
}

BirchBoxTables birch_box_tables = {kBodyBoxes.data(), uint32_t(kBodyBoxes.size()), kAttackBoxes.data(),
                                   uint32_t(kAttackBoxes.size())};

// ---- The players -------------------------------------------------------------------------------

void birch_standin_player_frame() { PlayerFrame(cpu.a0); }

void birch_player_char_params() {
  const uint32_t c = Character(cpu.a0);
  wr8(cpu.a0 + 44, kBodyPalettes[c]);
  wr8(cpu.a0 + 181, kWeaponPalettes[c]);
}

void birch_player_char_setup() {
  wr8(cpu.a0 + 179, 255);
  wr8(cpu.a0 + 180, 255);
}

void birch_player_obj_start() {
  const uint32_t p = cpu.a0;
  wr16(p + kPlVitality, kVitalityFull);
  wr16(p + kPlVitalityShown, kVitalityFull);
  wr32(p + kPlPanel, Map1() + kPanels[rd8(p + kPlSlot) % 3]);
}

// The stage's entry: its title, a wait that a button ends, then play.
void birch_stage_intro_dispatch() {
  const uint32_t a5 = A5();
  switch (rd16(a5 + kFlowSubState)) {
    case 0:
      wr16(a5 + kFlowSubState, 2);
      birch_sound(27);
      birch_stage_setup();
      break;
    case 2:
      birch_scroll_state_save();
      wr16(a5 + kFlowSubState, 4);
      wr16(a5 + kFlowTimer, 240);
      break;
    case 4: {
      birch_pad_dir_edge();
      const uint32_t t = rd16(a5 + kFlowTimer) - 1;
      wr16(a5 + kFlowTimer, t);
      if (cpu.d0 != 0 || t == 0) {
        wr16(a5 + kFlowSubState, 6);
        wr16(a5 + kFlowTimer, 0);
      }
      break;
    }
    default:
      // The stage's title gives way to the play field.
      birch_clear_text_area();
      birch_prompt_erase();
      wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
      for (uint32_t i = 0; i < 4; ++i) wr32(a5 + kScroll2X + 4 * i, 0);
      wr16(a5 + kFlowState, rd16(a5 + kFlowState) + 2);
      wr16(a5 + kFlowSubState, 0);
      wr16(a5 + kFlowTimer, 0);
      break;
  }
}

// ---- Stage set-up -------------------------------------------------------------------------------

void birch_stage_start() {
  const uint32_t a5 = A5();
  if (rd8(a5 + kGameKind) != 0) wr16(a5 + kStage, 0);
  // The damage adjustment from the second level setting (fixed in the
  // attract), one step up with two or more players.
  uint32_t setting = rd8(a5 + kGameKind) == 0 ? 0 : rd8(a5 + kLevel2) & 7;
  if (rd8(a5 + kPlayerCount) >= 2 && rd8(a5 + kGameKind) != 0 && setting < 7) ++setting;
  wr16(a5 + kDamageAdjust, uint32_t(int32_t(kLevel2Values[kLevel2Start[setting] & 15])));
  for (uint32_t i = 0; i < 12; ++i) wr16(a5 + kScroll1X + 2 * i, 0);
  for (uint32_t at : {4296u, 4297u, 4298u, 4299u, 4301u, kGameCleared, kRecordedInput}) wr8(a5 + at, 0);
  for (uint32_t at : {21464u, 21468u, 21472u}) wr32(a5 + at, 0);
  PlayersEnter();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
  for (uint32_t i = 0; i < 50; ++i) wr8(a5 + kRanking + 12 * i + 11, 0);
  StageTime();
  if (IsCheckpointResumePending() != 0) RestoreCheckpointState();
}

void birch_game_init() {
  const uint32_t a5 = A5();
  birch_obj_pools_init();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
  birch_misc_objs_clear();
  for (uint32_t i = 0; i < 10; ++i) std::memset(Mem(a5 + kSmallObjects + i * kSmallObjectBytes), 0, kSmallObjectBytes);
  std::memset(birch_sys.stage_event, 0, sizeof birch_sys.stage_event);
  birch_contact_lists_reset();
  birch_scroll_regs_set();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
  for (uint32_t at : {kGoState, kClockState, kGoTimer, kClockTimer}) wr16(a5 + at, 0);
  wr8(a5 + kClockStop, 0);
  StageTime();
  g.round_frames = 0;
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = Player(n);
    // A round's set-up ends the last round's walks: the players in play
    // start the round idle.
    for (uint32_t at : {220u, 221u, 225u}) wr8(p + at, 0);
    if ((rd8(p + kObjActive) & 1) != 0) {
      for (uint32_t at : {3u, 4u, 5u}) wr8(p + at, 0);
      wr8(p + kObjActive, 1);
    }
    if (rd8(p + kObjActive) == 1 || rd8(p + kObjActive) == 3) Respawn(p);
    if (rd8(p + kObjActive) != 0) PanelRedraw(p);
  }
  birch_stage_music();
}

void birch_game_reinit() {
  birch_obj_pools_init();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
  birch_misc_objs_clear();
  birch_contact_lists_reset();
}

void birch_game_reinit2() {
  birch_game_reinit();
  birch_scroll_regs_set();
}

// Once a play frame: the stand-in stage's clock of the round and its
// soldiers; the field does not scroll.
void birch_stage_frame_step() {
  const uint32_t a5 = A5();
  wr16(a5 + kCameraXBefore, rd16(a5 + kCameraX));
  ++g.round_frames;
  if (g.round_frames % kSoldierEvery == 30 && 16 - rd8(a5 + kPoolFreeCounts) < 2) {
    birch_obj_alloc_a();
    if (cpu.d0 == 0) {
      const uint32_t o = cpu.a1;
      std::memset(Mem(o), 0, kObjectBytes);
      wr8(o + kObjActive, 1);
      wr8(o + kObjType, 0);
      wr16(o + kObjX, rd16(a5 + kCameraX) + ((g.round_frames / kSoldierEvery) & 1 ? 360 : 24));
      wr16(o + kObjZ, 40 + 10 * ((g.round_frames / kSoldierEvery) % 4));
    }
  }
  // The attract's demo plays end by their own time.
  if (g.round_frames == kRoundFrames && rd8(a5 + kGameKind) != 0) {
    birch_round_end();
    // The stage's last round sends the players on their round-end walks.
    if (rd16(a5 + kFlowState) == 16) wr8(a5 + kRoundEnded, 1);
  }
}

void birch_clear_times_init() {
  for (uint32_t s = 0; s < 7; ++s) wr32(A5() + kBestTimes + 4 * s, 215999);
}

void birch_scroll_state_save() {
  const uint32_t a5 = A5();
  for (uint32_t i = 0; i < 12; ++i) g.scroll[i] = uint16_t(rd16(a5 + kScroll1X + 2 * i));
  g.camera[0] = uint16_t(rd16(a5 + kCameraX));
  g.camera[1] = uint16_t(rd16(a5 + kCameraY));
  wr16(a5 + kCameraX, 0);
}

void birch_scroll_state_restore() {
  const uint32_t a5 = A5();
  for (uint32_t i = 0; i < 12; ++i) wr16(a5 + kScroll1X + 2 * i, g.scroll[i]);
  wr16(a5 + kCameraX, g.camera[0]);
  wr16(a5 + kCameraY, g.camera[1]);
}

void birch_stage_setup() {
  const uint32_t a5 = A5();
  const uint32_t stage = rd8(a5 + kStage);
  if (stage < 6) {
    birch_print_big(18);
    cpu.d0 = stage + 1;
    cpu.a1 = Map1() + 34 * kColumn + 8 * kRow;
    cpu.d2 = 17;
    birch_draw_big_digit();
  } else {
    birch_print_big(77);
  }
  birch_print(84 + (stage & 7));
  birch_prompt_draw();
}

void birch_stage_music() {
  const uint32_t a5 = A5();
  if (rd8(a5 + kGameKind) == 0 && rd8(a5 + kDemoSoundOff) != 0) return;
  birch_sound(kStageMusic[rd8(a5 + kStage) & 7][rd8(a5 + kRound) & 7]);
}

// ---- Animation, drawing and blows -----------------------------------------------------------------

void birch_standin_anim_select_chained() { birch_standin_anim_select(); }

void birch_standin_anim_start() {
  const uint32_t frame = rd8(cpu.a0 + kObjType) == 15 ? kFramePopup : kFrameSpark;
  birch_standin_set_frame(cpu.a0, frame);
}

void birch_standin_anim_tick() {
  const uint32_t o = cpu.a0;
  const uint32_t left = rd16(o + kObjDuration);
  if (left > 1) {
    wr16(o + kObjDuration, left - 1);
    return;
  }
  // The stand-in's animations are one frame long: the last.
  wr8(o + kFlags, rd8(o + kFlags) | 0x80);
  wr16(o + kObjDuration, 1);
}

void birch_standin_anim_tick_chained() { birch_standin_anim_tick(); }

void birch_enemy_blow_damage() {
  const uint32_t e = cpu.a0, p = cpu.a1;
  const uint32_t index = rd8(e + 40) & 31;
  const uint32_t damage_table = rd32(e + 112), stun_table = rd32(e + 116);
  if (stun_table != 0) wr8(p + 109, rd8(p + 109) + rd8(stun_table + index));
  const uint32_t damage = damage_table != 0 ? rd8(damage_table + index) : 0;
  wr8(p + 108, damage);
  cpu.d0 = damage;
}

void birch_player_blow_damage() {
  const uint32_t e = cpu.a0, p = cpu.a4;
  const uint32_t index = (rd8(p + 40) & 15) + (rd8(p + kObjLinkFlag) != 0 ? 16 : 0);
  const uint32_t damage = kPlayerDamage[Character(p)][index];
  wr8(e + 109, rd8(e + 109) + kNoStun[index]);
  wr8(p + 108, damage);
  cpu.d0 = damage;
}
