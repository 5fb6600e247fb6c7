// Stand-in until DAMSON's round flow, objects and effects replace it.
#include "titles/damson/standins/round_game.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/standins/effect_rows.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/stage_car.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"

CpuLevelCalls cpu_level_calls;
const uint8_t kBonusTable[7] = {3, 12, 6, 13, 9, 14, 255};

namespace {

// The fighters' ground line (y 40 of the world, upward).
constexpr int32_t kGroundLine = 40;
// The draw area's entry of the bars: over the fighters, under the text layer.
constexpr int32_t kBarEntry = 9;
// The figures' places from the main layer's camera, their half width and
// how near the screen's edges they walk.
constexpr int32_t kStartX[2] = {104, 280};
constexpr uint16_t kHalfWidth = 24;
constexpr int32_t kEdgeLeft = 24, kEdgeRight = 360;
constexpr int32_t kBannerFrames = 60;
// A jump: its upward speed and the gravity (8.8 pixels a frame).
constexpr int16_t kJumpSpeed = 0x800, kGravity = 0x40;

// The eight opponent orders: k, k+1, ... k+7 modulo 8, then 10, 11, 9, 8,
// then four ends.
struct Orders {
  uint8_t rows[8][16];
  constexpr Orders() : rows() {
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < 8; ++i) rows[k][i] = uint8_t((k + i) % 8);
      const uint8_t tail[8] = {10, 11, 9, 8, 16, 16, 16, 16};
      for (int i = 0; i < 8; ++i) rows[k][8 + i] = tail[i];
    }
  }
};
constexpr Orders kOrders;

struct Frame {
  uint8_t bars;
};
Frame g_frame;
int32_t g_banner = 0;
int32_t g_tick = 0;
constexpr int32_t kBannerEntry = 120, kBannerEntries = 16;

// The banners' entries only: the HUD's stay.
void BannerClear() {
  for (int i = 0; i < kBannerEntries; ++i) text_layer.sprites[kBannerEntry + i].page = 0;
}
int32_t g_opening = 0;
uint8_t g_bonus_pair = 0;

void WinStage() {
  for (int16_t& s : stage_state.stage_list) {
    if (s == stage_state.stage) {
      s = -1;
      return;
    }
  }
}

}  // namespace

// Drawn after the text layer each frame (the stand-in's emitters).
void round_game_emit() {
  if (g_frame.bars) {
    for (int side = 0; side < 2; ++side) {
      const int32_t v = std::clamp<int32_t>(player_works[side].vitality_shown, 0, 144);
      const int32_t x = side == 0 ? 172 - v : 212;
      // A table entry draws what was added last first: the fill goes in
      // before its background so that it shows over it.
      standin_rect(kBarEntry, x, 46, v, 8, 0xF0D040);
      standin_rect(kBarEntry, side == 0 ? 28 : 212, 46, 144, 8, 0x602020);
    }
  }
  g_frame = Frame{};
}

void hiscore_name_draw() {
  const uint32_t name = settings.live.ranking.entries[0].name;
  char text[4] = {};
  for (int i = 0; i < 3; ++i) {
    const uint8_t c = uint8_t(name >> (8 * i));
    text[i] = c >= 0x61 && c <= 0xBF ? char(c - 64) : ' ';
  }
  text_line_write(28, 128, 241, 13, text);
}

void hud_vitality_bars() {
  if (game_state.hud_off == 0) g_frame.bars = 1;
}
void hud_wins_draw() {}
void hud_frame() { g_frame.bars = 1; }

void round_begin() {
  round_state.round_over = 0;
  game_state.fight_started = 0;
  stage_start_scroll();
  // The fighters' graphics come with the stage's start-up (after its tiles
  // are built from the stage data they overwrite).
  // Both figures start the round at rest.
  for (PlayerWork& p : player_works) {
    p.vitality = p.vitality_shown = p.vitality_bar = 144;
    p.walk = p.state = p.attack_timer = p.hit_pause = p.last_hit_id = p.guard = 0;
    p.throw_guard_timer = 0;
    p.speed = 0;
    p.work.vy = 0;
  }
}

void round_sides_init() {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.side = uint8_t(side);
    p.opponent = &player_works[side ^ 1];
    if (p.human != 0) p.in_play = 2;
  }
  // The computer takes the stage's character.
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    if (p.human == 0 && game_state.demo_fight == 0) {
      p.in_play = 2;
      p.character = uint8_t(stage_state.stage >= 0 && stage_state.stage < 12 ? stage_state.stage : 0);
      p.colour = p.character == player_works[side ^ 1].character ? 1 : 0;
    }
  }
}

void round_mode_setup() {
  if (game_state.demo_fight != 0) return;
  // A resumed game keeps the stage, place and order its checkpoint brought
  // back.
  if (!IsCheckpointResumePending()) {
    stage_state.stage = 0;
    stage_state.stage_pos = 0;
    g_bonus_pair = 0;
    stage_state.stage_row = rand8() & 7;
    std::copy_n(kOrders.rows[stage_state.stage_row & 7], 16, stage_state.stage_list2);
  } else {
    // The bonus stages the resumed game has passed stay behind it.
    g_bonus_pair = 0;
    while (kBonusTable[2 * g_bonus_pair] != 255 && kBonusTable[2 * g_bonus_pair] < stage_state.stage_pos) ++g_bonus_pair;
  }
  std::copy_n(stage_state.stage_list2, 16, stage_state.stage_list);
}

void plr_round_start_place() {
  const BgLayer& camera = bg_layers[0];
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.work.set_x_int(camera.scroll_x + kStartX[side]);
    p.work.set_y_int(camera.scroll_y + kGroundLine);
    p.work.facing = uint8_t(side ^ 1);
    p.half_width = kHalfWidth;
  }
}

void round_flow_check() {
  if (round_state.round_over != 0) return;
  if (game_state.time_limit_on != 0 && ++g_tick % 60 == 0 && round_state.clock > 0) {
    --round_state.clock;
    hud_count_set_digits();
  }
  const PlayerWork& a = player_works[0];
  const PlayerWork& b = player_works[1];
  const bool knock_out = a.vitality < 0 || b.vitality < 0;
  const bool time_over = game_state.time_limit_on != 0 && round_state.clock == 0;
  if (!knock_out && !time_over) return;
  round_state.round_over = 1;
  // The side with more vitality wins; a draw goes to side 0.
  const int winner = a.vitality >= b.vitality ? 0 : 1;
  round_end.winner_char = player_works[winner].character;
  round_end.loser_char = player_works[winner ^ 1].character;
  round_end.loser_side = uint8_t(winner ^ 1);
  game_state.loser_colour = player_works[winner ^ 1].colour;
  game_state.slow_frames = knock_out ? 30 : 0;
  game_state.slow_count = game_state.slow_rate = 3;
  game_state.slowmo_flag = game_state.slow_frames != 0;
  g_banner = 0;
}

void round_end_step() {
  FlowState& f = flow_state;
  const PlayerWork& winner = player_works[round_end.loser_side ^ 1];
  PlayerWork& loser = player_works[round_end.loser_side & 1];
  if (game_state.demo_fight != 0) return;
  if (winner.human != 0 && loser.human != 0) {
    // A challenger's match: the loser leaves, the winner goes on.
    loser.human = 0;
    loser.joined = 1;
    loser.in_play = 0;
    game_state.sides_playing &= uint8_t(~(1 << (round_end.loser_side & 1)));
    game_state.match_state = 3;
    f.step2 = 9;
    f.step3 = 0;
  } else if (winner.human != 0 || stage_state.bonus_stage != 0) {
    game_state.match_state = 0;
    WinStage();
    f.step2 = 9;
    f.step3 = 0;
  } else {
    stage_state.computer_won = 1;
    f.step1 = 4;
    f.step2 = f.step3 = 0;
  }
}

void round_intro_step() {
  text_line_write(kBannerEntry, 132, 120, 1, round_state.clock == 0 && game_state.time_limit_on ? "TIME OVER" : "K.O.");
  if (++g_banner >= kBannerFrames) {
    ++flow_state.step2;
    BannerClear();
  }
  stage_frame();
  screen_layers_emit();
}

void flow_step_run_next() {
  if (flow_state.step3 == 0) pal_black_screen(3);
  text_line_write(kBannerEntry, 150, 120, 1, "FIGHT!");
  if (++flow_state.step3 >= kBannerFrames) {
    flow_state.step3 = 0;
    ++flow_state.step2;
    BannerClear();
  }
  fight_frame();
  screen_layers_emit();
}

void round_timer_tick() {
  if (game_state.demo_fight != 0) return;  // the demonstration keeps its stage
  const uint8_t count = kBonusTable[g_bonus_pair * 2];
  if (count != 255 && count == stage_state.stage_pos && stage_state.bonus_stage == 0) {
    stage_state.stage = kBonusTable[g_bonus_pair * 2 + 1];
    stage_state.bonus_stage = 1;
    ++g_bonus_pair;
    return;
  }
  stage_state.bonus_stage = 0;
  for (int16_t s : stage_state.stage_list) {
    if (s != -1) {
      stage_state.stage = s;
      return;
    }
  }
  stage_state.stage = 16;
}

namespace {

constexpr uint16_t kPunchButtons = 0x80 | 0x10 | 0x04, kKickButtons = 0x40 | 0x20 | 0x08;
constexpr uint16_t kHoldRight = 0x2000, kHoldLeft = 0x8000, kHoldDown = 0x4000, kHoldUp = 0x1000;
// An attack's frames: wind-up, out (the box strikes), back.
constexpr uint8_t kWindFrames = 4, kOutFrames = 4, kBackFrames = 6;
constexpr uint8_t kPunching = 1, kKicking = 2;
constexpr int32_t kKnockBack = 3;

// The figure on the ground line in frame `frame` of its fighter bank (a new
// one decoded into the side's cell), in its side's palette, at its place on
// the screen.
void Show(PlayerWork& p, int side, int frame) {
  WorkRecord& w = p.work;
  w.active = w.visible = 1;
  w.side = uint8_t(side);
  w.camera = 0;  // on the main layer
  w.x = w.x_int() * 65536;
  w.palette = side == 0 ? 1 : 16;
  const uint8_t* record = kStandinFrameData[frame];
  if (w.frame_ptr.get() != record) w.frame_changed = 1;
  w.frame_ptr = record;
  w.pattern = uint16_t(frame);
}

// The figure's frame: an attack's phase, else crouching or standing, each
// a guard while the pad holds away from the opponent.
int FigureFrame(const PlayerWork& p, bool controlled) {
  if (p.state == kPunching || p.state == kKicking) {
    const int first = p.state == kPunching ? kFramePunchWind : kFrameKickWind;
    const int phase = p.attack_timer <= kWindFrames ? 0 : p.attack_timer <= kWindFrames + kOutFrames ? 1 : 2;
    return first + phase;
  }
  const bool crouch = controlled && (p.pad_held & kHoldDown) != 0;
  const uint16_t back = p.work.facing == 0 ? kHoldRight : kHoldLeft;
  const bool guard = controlled && (p.pad_held & back) != 0;
  if (crouch) return guard ? kFrameGuardCrouch : kFrameCrouchStill;
  return guard ? kFrameGuardStand : kFrameStand;
}

void AttackStep(PlayerWork& p, bool controlled) {
  if (p.state == kPunching || p.state == kKicking) {
    if (++p.attack_timer > kWindFrames + kOutFrames + kBackFrames) p.state = p.attack_timer = 0;
    return;
  }
  if (!controlled || p.hit_pause != 0) return;
  if (p.pad_pressed & kPunchButtons) p.state = kPunching;
  else if (p.pad_pressed & kKickButtons) p.state = kKicking;
  if (p.state != 0) p.attack_timer = 1;
}

// Up on the ground jumps: the figure rises and falls back to the ground
// line of the main layer.
void JumpStep(PlayerWork& p, bool controlled) {
  WorkRecord& w = p.work;
  const int32_t ground = bg_layers[0].scroll_y + kGroundLine;
  const bool airborne = w.y_int() > ground || w.vy != 0;
  if (!airborne) {
    w.set_y_int(ground);
    if (controlled && p.state == 0 && (p.pad_pressed & kHoldUp) != 0) w.vy = kJumpSpeed;
    else return;
  }
  w.y += int32_t(w.vy) * 256;
  w.vy = int16_t(w.vy - kGravity);
  if (w.y_int() <= ground && w.vy < 0) {
    w.y = ground * 65536;
    w.vy = 0;
  }
}

void BoxTables(PlayerWork& p) {
  WorkRecord& w = p.work;
  for (int i = 0; i < 3; ++i) w.char_tables[kBoxBody1 + i] = kStandinBodyBoxes[0];
  w.char_tables[kBoxWeak] = kStandinBodyBoxes[0];
  w.char_tables[kBoxAttack] = kStandinAttackBoxes[0];
  w.char_tables[kBoxPush] = kStandinPushBoxes[0];
  p.defence = kDefenceBytes[p.character % kFighterCharacters];
}

}  // namespace

void plr_run_both() {
  // The round's opening banner ends after its time.
  if (game_state.round_opening != 0 && game_state.fight_started != 0 && ++g_opening >= kBannerFrames) {
    game_state.round_opening = 0;
    g_opening = 0;
  }
  const int32_t camera = bg_layers[0].scroll_x;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    if (p.in_play == 0) continue;
    const PlayerWork& o = player_works[side ^ 1];
    const bool controlled = p.human != 0 || game_state.demo_fight != 0;
    // A hit knocks the figure back and ends its attack.
    if (p.vitality != p.vitality_bar) {
      p.state = p.attack_timer = 0;
      p.work.set_x_int(p.work.x_int() + (p.work.facing == 0 ? kKnockBack : -kKnockBack));
      hud_banner_event(&p.work, p.vitality < 0 ? 9 : 1, 0);
    }
    AttackStep(p, controlled);
    int32_t dx = 0;
    if (p.state != 0 || p.hit_pause != 0) {
      dx = 0;
    } else if (controlled) {
      dx = (p.pad_held & kHoldDown) ? 0 : (p.pad_held & kHoldRight) ? 2 : (p.pad_held & kHoldLeft) ? -2 : 0;
    } else if (std::abs(p.work.x_int() - o.work.x_int()) > 64) {
      dx = p.work.x_int() < o.work.x_int() ? 1 : -1;
    }
    p.work.set_x_int(std::clamp<int32_t>(p.work.x_int() + dx, camera + kEdgeLeft, camera + kEdgeRight));
    p.speed = dx * 256;
    JumpStep(p, controlled);
    p.work.facing = o.work.x_int() < p.work.x_int() ? 0 : 1;
    if (dx != 0) ++p.walk;
    if (p.throw_guard_timer > 0) --p.throw_guard_timer;
    BoxTables(p);
    Show(p, side, FigureFrame(p, controlled));
    if (p.vitality_shown > p.vitality) p.vitality_shown = int16_t(std::max<int32_t>(p.vitality, p.vitality_shown - 2));
    else p.vitality_shown = p.vitality;
  }
  // A side out of the game is not drawn.
  for (PlayerWork& p : player_works) {
    if (p.in_play == 0) p.work.visible = 0;
  }
  plr_push_check();
  for (PlayerWork& p : player_works) {
    p.work.set_x_int(std::clamp<int32_t>(p.work.x_int(), camera + kEdgeLeft, camera + kEdgeRight));
    p.work.x = p.work.x_int() * 65536;
    p.vitality_bar = p.vitality;
  }
}

void shot_run_all() {}

int32_t pause_screen_step_b() { return game_state.paused_side != 0 ? (pause_screen_step(), 1) : 0; }

void cpu_level_add_by_index() { ++cpu_level_calls.adjustments; }
void cpu_level_add_by_index_b() { ++cpu_level_calls.adjustments; }
void cpu_level_add_by_ratio() { ++cpu_level_calls.adjustments; }
void cpu_level_add_by_count() { ++cpu_level_calls.adjustments; }
void cpu_level_adjust() { ++cpu_level_calls.adjustments; }
void cpu_level_sub_random() { ++cpu_level_calls.adjustments; }
void cpu_level_time_tick() {
  if (game_settings.game_mode == 3 || game_state.freeze != 0) return;
  if (++cpu_level_calls.ticks % 240 == 0) cpu_level_calls.points += 3;
}

void demo_step_run_b() { game_state.select_done = 1; }

namespace {
void NamesScreen() {
  FlowState& f = flow_state;
  if (f.timer3 == 0) {
    f.timer3 = 240;
    game_state.layer_mask = 8;
    pal_black_screen_default();
    text_sprites_clear();
    text_line_write(150, 60, 100, 1, chr_name(player_works[0].character));
    text_line_write(160, 180, 120, 1, "VS");
    text_line_write(170, 240, 140, 1, chr_name(player_works[1].character));
  }
  screen_skip_check();
  if (--f.timer3 == 0) {
    text_sprites_clear();
    f.step2 = 3;
  }
  text_layer_draw();
}
}  // namespace

void flow_wait_step_b() { NamesScreen(); }
void round_end_substep() { NamesScreen(); }

void msg_screen_step() {
  FlowState& f = flow_state;
  if (f.timer5 == 0) {
    text_sprites_clear();
    text_line_write(150, 84, 110, 1, "CONGRATULATIONS!");
  }
  text_layer_draw();
  if (++f.timer5 >= 600) {
    f.timer5 = 0;
    f.step1 = 5;
    f.step2 = 0;
    game_state.sides_playing = 0;
    for (PlayerWork& p : player_works) p.human = 0;
  }
}

void versus_effects_spawn() {
  copy_shorts(palettes.source.bank(7), palettes.source.bank(6), 64);
  for (int i = 0; i < 17; ++i) {
    WorkRecord* w = eff_alloc();
    if (w == nullptr) return;
    eff_fill(*w, EffectSpawnRecord{0, 112, uint8_t(i), 1, 0, 0, 0, int16_t(16 + 22 * i), int16_t(228)});
  }
}

