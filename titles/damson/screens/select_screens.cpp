/*
 * Runs the character selection for one player, local versus and link versus, and offers its
 * choosing step to the wireless list. Each runner call advances screen_steps: step 0 sets up over
 * three calls, then the playing sides choose, the versus runners let a pad choose for the idle
 * side, and a wait leads to the fade-out. The runners share Choose, which moves a cursor, takes a
 * confirmation and sets ready after a delay; AllReady then lets the step move on. Choices lie in
 * player_works, and effects_signal ends the wait for the announcement. The runners count step
 * upward, so it must be 0 before one starts.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/screens/select_screens.h"

#include "platform/byte_order.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

ScreenStepRecord screen_steps;

// kGridCell is the inverse of this table, giving row and column for a character; change both
// together. Character 9 sits in row 1, column 4, and kGridCell[9] is {1, 4}.
const uint8_t kGridChars[2][6] = {{0, 1, 2, 3, 10, 11}, {4, 5, 6, 7, 9, 8}};
const uint8_t kGridCell[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1},
                                  {1, 2}, {1, 3}, {1, 5}, {1, 4}, {0, 4}, {0, 5}};
// kListPos is the inverse of this order: position 1 holds character 4, and kListPos[4] is 1.
const uint8_t kListChars[12] = {0, 4, 1, 5, 2, 6, 3, 7, 10, 11, 9, 8};
const uint8_t kListPos[12] = {0, 2, 4, 6, 1, 3, 5, 7, 11, 10, 8, 9};
const uint8_t kListSlots[12] = {110, 113, 116, 123, 130, 136, 143, 148, 155, 161, 165, 170};

namespace {

constexpr uint16_t kStart = 0x0800, kCircle = 0x0020;
constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
constexpr uint16_t kLocalCountdown = 1500, kLinkCountdown = 8252;
constexpr int16_t kLinkLayer2Scroll = 1792;
constexpr uint8_t kStartDelay = 30;
constexpr uint8_t kLateJoinAssist = 4;
constexpr uint8_t kDefaultChr[2] = {0, 4};
// Side 1's list starts 67 entries after side 0's, at 177, so the last line of side 0 has entries
// 170 to 176.
constexpr int kListSide1Offset = 67;
constexpr int32_t kCursorSound = 33, kConfirmSound = 34;

using Screen = SelectScreen;

struct Runner {
  Screen screen;
  // The list of names, with START for the other colour.
  bool link() const { return screen == Screen::kLinkVersus || screen == Screen::kWireless; }
  // A side chooses once, after the start delay, in the one-player game's way.
  bool one_player_rules() const { return screen == Screen::kOnePlayer || screen == Screen::kWireless; }
};

PlayerWork& Side(int32_t s) { return player_works[s & 1]; }

// A side the demonstration plays ends the selection with human at 0 and joined set, so both are
// tested.
bool TakesPart(const PlayerWork& p) { return p.human != 0 || p.joined != 0; }

// A name into its entries, cut to the entries it has.
void PutName(int32_t x, int32_t y, int32_t slot, uint8_t attribute, const uint8_t* codes, int8_t step, int32_t room) {
  // The buffer holds at most seven codes and so always keeps its closing zero. Null codes give an
  // empty name.
  uint8_t name[8] = {};
  for (int i = 0; i < room && i < 7 && codes != nullptr && codes[i] != 0; ++i) name[i] = codes[i];
  text_sprites_put_str(x, y, slot, 28, attribute, name, step);
}

// The one-player runner reads no pads while the demonstration feeds them.
void ReadPads(bool demo_feeds) {
  if (demo_feeds) return;
  for (int s = 0; s < 2; ++s) {
    player_works[s].pad_held = pad_states[s].held;
    player_works[s].pad_pressed = pad_states[s].pressed;
  }
}

// The column wraps around but the row does not: up always gives row 0 and down row 1. From
// character 3, right leads to column 4 and character 10; down from there leads to 9. c0 is the
// character before the move, so a press that changes nothing keeps the colour and makes no sound.
void GridCursor(PlayerWork& p, uint16_t w, uint8_t c0) {
  const uint8_t chr = p.character < 12 ? p.character : 0;
  int row = kGridCell[chr][0], col = kGridCell[chr][1];
  if (w & kRight) col = col == 5 ? 0 : col + 1;
  if (w & kLeft) col = col == 0 ? 5 : col - 1;
  if (w & kDown) row = 1;
  if (w & kUp) row = 0;
  p.character = kGridChars[row][col];
  if (p.character != c0) {
    p.colour = 0;
    snd_request_fwd(nullptr, kCursorSound, p.side);
  }
}

// Works on list positions, and both ends wrap: from character 0 at position 0, down gives position
// 1 and character 4, up gives position 11 and character 8. A move clears the variant here, where
// the grid clears the colour.
void ListCursor(PlayerWork& p, uint16_t w, uint8_t c0) {
  int pos = kListPos[p.character < 12 ? p.character : 0];
  if (w & kUp) pos = pos == 0 ? 11 : pos - 1;
  if (w & kDown) pos = pos == 11 ? 0 : pos + 1;
  p.character = kListChars[pos];
  if (p.character != c0) {
    p.variant = 0;
    snd_request_fwd(nullptr, kCursorSound, p.side);
  }
}

void AlternativeColour(PlayerWork& p) {
  const PlayerWork& o = *p.opponent.get();
  // Against an opponent with the same character, take whichever of colours 0 and 1 the opponent
  // does not have; otherwise colour 1.
  p.colour = TakesPart(o) && o.character == p.character ? uint8_t(o.colour ^ 1) : 1;
}

void ChrPlayed(uint8_t chr) {
  // One bit per character, so choosing the same one again does not raise the count. The hook is
  // called again at each later choice while the count stays above a limit: 6 to 11 characters give
  // milestone 2, 12 or more give 3.
  game_state.chr_played_mask |= uint16_t(1u << (chr & 15));
  const int n = __builtin_popcount(game_state.chr_played_mask);
  if (n > 11) milestone_hook(3, 1);
  else if (n > 5) milestone_hook(2, 1);
}

void Confirm(const Runner& r, PlayerWork& p) {
  // confirmed is set at once, not after the delay, so that the other side sees it. When both sides
  // confirm the same character in one step, side 0 goes first and side 1 is the one moved to
  // colour 1.
  plr_same_colour_fix(p.side);
  p.confirmed = 1;
  snd_request_fwd(nullptr, kConfirmSound, p.side);
  p.confirm_timer = kConfirmDelay;
  // In the versus screens the latest confirmation overwrites the chosen character; in the
  // one-player way below, just the first choice sets it and sets up the mode.
  if (!r.one_player_rules()) {
    screen_steps.pick = p.character;
    game_state.chosen_chr = p.character;
    return;
  }
  // Bit 0 of the mask stands for side 0 and bit 1 for side 1. The choice of a marked side is kept
  // apart in pick, since chosen_chr may already hold an earlier choice; OnePlayerPick announces
  // pick for a join.
  if (screen_steps.join_mask >> (p.side & 1) & 1) screen_steps.pick = p.character;
  // The wireless list shows the stage layer once a side has chosen.
  if (r.screen == Screen::kWireless) bg_layer_visible_set(kWirelessStageLayer);
  if (game_state.demo_fight == 0 && r.screen == Screen::kOnePlayer) ChrPlayed(p.character);
  if (game_state.chr_chosen == 0) {
    game_state.chr_chosen = 1;
    game_state.chosen_chr = p.character;
    round_mode_setup();
    game_state.mode_set_up = 1;
  }
}

// The choosing step of one side, with the pad word w of new presses.
void Choose(const Runner& r, PlayerWork& p, uint16_t w) {
  const uint8_t c0 = p.character;
  const bool versus = !r.one_player_rules();
  // A ready side ignores its pad. The run that made it ready has already redrawn its name, so
  // nothing is noted here.
  if (versus && p.ready != 0) {
    if (p.ready_countdown != 0) --p.ready_countdown;
    return;
  }
  if (!versus && (p.ready != 0 || screen_steps.start_delay != 0)) {
    plr_chr_changed_note(p.side);
    return;
  }
  // Between confirmation and ready the pad is ignored, so neither cursor nor colour can change.
  // The side becomes ready in the run that brings the timer to 0.
  if (p.confirm_timer != 0) {
    if (--p.confirm_timer == 0) {
      p.ready = 1;
      if (r.screen == Screen::kWireless) {
        plr_chr_changed_note(p.side);
        return;
      }
      chars_played_mark(p.character);
      if (r.screen != Screen::kLinkVersus) eff_spawn_list(chr_confirm_list(p.character));
      if (r.screen == Screen::kLocalVersus) p.ready_countdown = kReadyCountdown;
    }
    plr_chr_changed_note(p.side);
    return;
  }
  // A locked cursor stops just the movement; the buttons below still confirm.
  if (p.cursor_locked == 0) {
    if (r.link()) ListCursor(p, w, c0);
    else GridCursor(p, w, c0);
  }
  if (game_state.demo_fight != 0) {
    p.assisted = 1;
  } else if (screen_steps.assist != 0) {
    // The counter is shared by both sides, and each one still moving its cursor takes one from it.
    // After a late join sets it to 4, one choosing side is assisted for four steps, two sides for
    // two.
    --screen_steps.assist;
    p.assisted = 1;
  } else {
    p.assisted = 0;
  }
  // This button confirms as well as asking for the other colour. It is tested before the attack
  // buttons, so it wins when both kinds are pressed together.
  const uint16_t alternative = r.link() ? kStart : kCircle;
  if (w & alternative) {
    AlternativeColour(p);
  } else if ((w & kAttackButtons) == 0) {
    plr_chr_changed_note(p.side);
    return;
  }
  Confirm(r, p);
  plr_chr_changed_note(p.side);
}

void SpawnMarks() {
  eff_spawn_list(kSelectBaseList);
  eff_spawn_list(kSelectFixedList);
  if (stage_state.joined_sides == 1 && player_works[1].human) eff_spawn_list(chr_mark_list(player_works[1].character));
  if (stage_state.joined_sides == 2 && player_works[0].human) eff_spawn_list(chr_mark_list(player_works[0].character));
  // Once the mode is set up, a negative entry in stage_list marks that place, and the same place
  // in stage_list2 names the character whose mark is spawned.
  if (game_state.demo_fight == 0 && game_state.mode_set_up != 0) {
    for (int i = 0; i < 16; ++i) {
      if (stage_state.stage_list[i] < 0) eff_spawn_list(chr_mark_list(stage_state.stage_list2[i]));
    }
  }
  for (int s = 0; s < 2; ++s) {
    if (player_works[s].human) eff_spawn_list(side_marker_list(s, player_works[s].character));
  }
}

// Uses up entry_kind: the first call after an entry gives the stored character, a further call the
// side's default, 0 or 4. A stored value of 12 or more also gives the default.
uint8_t JoinedChr(PlayerWork& p, int side) {
  if (p.entry_kind != 0) {
    p.entry_kind = 0;
    return p.last_character < 12 ? p.last_character : kDefaultChr[side];
  }
  return kDefaultChr[side];
}

void Joins() {
  ScreenStepRecord& r = screen_steps;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  // Bit 0 of joined_sides is side 0 and bit 1 is side 1. With neither set, the sides that play
  // start from their default characters; the other cases also clear joined_sides, so that a join
  // is handled once.
  switch (stage_state.joined_sides) {
    case 0:
      if (b.human) b.character = 4, b.colour = 0;
      if (a.human) a.character = 0, a.colour = 0;
      if (a.human && b.human) {
        score_add_if_playing(0, 0);
        score_add_if_playing(1, 0);
      }
      break;
    case 1:
    case 2: {
      const int side = stage_state.joined_sides == 1 ? 0 : 1;
      PlayerWork& p = Side(side);
      p.character = JoinedChr(p, side);
      p.colour = 0;
      p.human = 1;
      r.join_mask = stage_state.joined_sides;
      stage_state.joined_sides = 0;
      break;
    }
    default:
      // entry_kind must be tested before JoinedChr, which clears it. With one stored entry, that
      // side gets its stored character, the other gets its default, and the mask names the other.
      if (a.entry_kind && b.entry_kind) {
        r.join_mask = 1;
        a.character = JoinedChr(a, 0);
        b.character = JoinedChr(b, 1);
      } else {
        const int joined = a.entry_kind ? 0 : 1;
        Side(joined).character = JoinedChr(Side(joined), joined);
        Side(joined ^ 1).character = kDefaultChr[joined ^ 1];
        r.join_mask = uint8_t(1 << (joined ^ 1));
      }
      a.human = b.human = 1;
      a.colour = b.colour = 0;
      stage_state.joined_sides = 0;
      break;
  }
}

// A join while the sides choose: the stored character, or the next one
// modulo 8 when the other side has it.
void LateJoin() {
  ScreenStepRecord& r = screen_steps;
  const int side = stage_state.joined_sides & 1 ? 0 : 1;
  PlayerWork& p = Side(side);
  r.assist = kLateJoinAssist;
  uint8_t chr = JoinedChr(p, side);
  // Character 7 moves on to 0. The modulo also brings higher numbers back into the first eight: 10
  // becomes 11 % 8 = 3.
  if (chr == Side(side ^ 1).character) chr = uint8_t((chr + 1) % 8);
  p.character = chr;
  p.colour = 0;
  p.human = 1;
  stage_state.joined_sides = 0;
  r.countdown = kLocalCountdown;
  bgm_request(21);
}

void Draw() {
  // Effects run during fast-forward too, so the screen goes on; just the drawing of the layers
  // gives way to a reset.
  eff_run_all();
  if (game_state.fast_forward == 0) screen_layers_draw();
  else screen_layers_reset();
}

void SetUp(uint16_t countdown) {
  ScreenStepRecord& r = screen_steps;
  text_sprites_clear();
  obj_pools_init();
  snd_stop_all();
  for (PlayerWork& p : player_works) {
    p.confirmed = 0;
    p.confirm_timer = 0;
    // 255 is no character or colour, so nothing counts as noted yet. ready is not cleared here;
    // the versus runners do that with select_side_reset.
    p.chr_noted = p.colour_noted = 255;
  }
  game_state.freeze = 1;
  // Must be 0 before the announcement, or Announce would take an old signal for the new one and
  // skip its wait.
  stage_state.effects_signal = 0;
  r.assist = 0;
  game_state.select_done = 0;
  // The layers are cleared before select_data_show, which sets up layer 2 again.
  for (BgLayer& l : bg_layers) l = BgLayer{};
  r.countdown = countdown;
  game_state.screen_fx_word = 1;
  select_data_show();
  text_sprites_put(kSelectTitleText.bytes, 1);
  bgm_request(14);
  main_requests.menu_block = 0;
}

// Closes the set-up: the next run starts the choosing step, with sub_step back at 0 as Announce
// later expects. This also lifts the freeze that SetUp put on.
void FadeIn() {
  ScreenStepRecord& r = screen_steps;
  ++r.step;
  r.sub_step = 0;
  game_state.freeze = 0;
  bg_view.layer_order = 0x3012;
  game_state.layer_mask = 12;
  pal_banks_commit();
  pal_black_screen_default();
}

// The stage announcement's three sub-steps; `wait` frames after the signal.
void Announce(uint16_t wait, void (*pick)()) {
  ScreenStepRecord& r = screen_steps;
  screen_skip_check();
  switch (r.sub_step) {
    case 0:
      ++r.sub_step;
      pick();
      break;
    case 1:
      if (stage_state.effects_signal != 0) {
        ++r.sub_step;
        r.wait = wait;
      }
      break;
    default:
      if (--r.wait == 0) {
        r.sub_step = 0;
        ++r.step;
        game_state.fast_forward = 0;
      }
      break;
  }
  Draw();
}

void AnnounceSpawn(uint8_t chr) {
  WorkRecord* w = eff_spawn_list(kAnnounceList);
  // The spawn may return null; then nothing is filled in.
  if (w != nullptr) {
    w->params[0] = uint8_t(stage_state.stage);
    w->params[1] = chr;
  }
}

void OnePlayerPick() {
  round_timer_tick();
  if (stage_state.bonus_stage != 0) {
    // A bonus stage spawns no announcement here, so the signal is raised by hand; otherwise
    // Announce would wait for it.
    stage_state.effects_signal = -1;  // every bit set
    return;
  }
  const bool joined = screen_steps.join_mask != 0 && game_state.demo_fight == 0;
  AnnounceSpawn(joined ? screen_steps.pick : game_state.chosen_chr);
}

// The computer's side takes its stage from its character (side 1 wins
// when neither plays).
void VersusStage() {
  if (!player_works[0].human) stage_state.stage = player_works[0].character;
  if (!player_works[1].human) stage_state.stage = player_works[1].character;
}

void VersusPick() {
  VersusStage();
  AnnounceSpawn(game_state.chosen_chr);
}

// Looks just at the sides whose human flag matches. A group without sides counts as ready, so with
// two players the step for the idle side does not hold up the screen.
bool AllReady(bool playing) {
  for (const PlayerWork& p : player_works) {
    if ((p.human != 0) == playing && p.ready == 0) return false;
  }
  return true;
}

// The playing sides choose with their own pads; true once all are ready.
bool PlayersChoose(const Runner& r) {
  // Both sides are run before the result is taken, so a side that is already ready does not stop
  // the other from choosing.
  for (PlayerWork& p : player_works) {
    if (p.human) Choose(r, p, p.pad_pressed);
  }
  return AllReady(true);
}

// The sides that do not play are chosen with the other side's pad.
void ChooseForCpu(const Runner& r) {
  for (int s = 0; s < 2; ++s) {
    PlayerWork& p = player_works[s];
    if (p.human == 0) Choose(r, p, player_works[s ^ 1].pad_pressed);
  }
}

void ResetTheOther() { select_side_reset(player_works[0].human ? player_works[1] : player_works[0]); }

void End(int32_t) {
  game_state.select_done = 1;
  pal_fade_out_wait(1);
}

}  // namespace

void select_side_choose(SelectScreen screen, PlayerWork& p) { Choose(Runner{screen}, p, p.pad_pressed); }
void select_sides_join() { Joins(); }
void select_late_join() { LateJoin(); }
void select_screen_draw() { Draw(); }
void select_fade_in() { FadeIn(); }

namespace {

// The image list of the select data where load_file_list put it: the
// backdrop's tile pages, the map, the cursor frames and the faces.
const pf::Ptr32<const VramUploadRecord>* SelectImages(const uint8_t* sel, const uint8_t* kanji) {
  namespace l = damson_layout;
  // The count must match the calls below: the tile pages, the map, two frames and one face per
  // character. The record that fills the last place gets bit 7 as the end mark.
  constexpr int kRecords = l::kSelectTilePageCount + 3 + kCharacters;
  // The list is static so that it outlives the call, and a later call overwrites it. Its records
  // point into the loaded files, whose memory must stay in place until the upload is done.
  static VramUploadRecord list[kRecords];
  static pf::Ptr32<const VramUploadRecord> table[1];
  int n = 0;
  const auto put = [&n](const uint8_t* pixels, int16_t x, int16_t y, int16_t w, int16_t h) {
    list[n] = VramUploadRecord{pixels, x, y, w, h, uint8_t(n + 1 == kRecords ? 0x81 : 0x01), {}};
    ++n;
  };
  const auto place = [&put](const uint8_t* pixels, const PicturePlace& p) {
    put(pixels, p.x, p.y, int16_t(4 * p.w), p.h);
  };
  for (int p = 0; p < l::kSelectTilePageCount; ++p) {
    put(sel + l::kSelectTilePages + p * l::kTilePageBytes, int16_t(l::kSelectPageX[p]), int16_t(l::kSelectPageY), 256,
        256);
  }
  place(sel + l::kSelectMap, kSelectMapPlace);
  for (int s = 0; s < 2; ++s) place(kanji + s * l::kFrameBytes, kSelectFramePlaces[s]);
  for (int c = 0; c < kCharacters; ++c) place(sel + l::kSelectFaces + c * l::kFaceBytes, face_place(c));
  table[0] = list;
  return table;
}

// n colours of the data into the working palette; the data's place moves on.
void Colours(uint16_t* to, const uint8_t*& from, int32_t n) {
  // Each colour is two bytes, low byte first. Because the read position moves on by 2 * n bytes,
  // the calls must follow the order of the blocks in the data.
  for (int32_t i = 0; i < n; ++i) to[i] = pf::Le16(from + 2 * i);
  from += 2 * n;
}

}  // namespace

void select_data_show() {
  namespace l = damson_layout;
  const FileListRecord* files = select_data_list();
  load_file_list(files);
  const uint8_t* sel = file_list_destination(files[0]);
  const uint8_t* kanji = file_list_destination(files[1]);
  const int32_t blocks[6] = {0, l::kSelectTilePages, l::kSelectMap, l::kSelectFaces, 0, l::kFrameBytes};
  // The first four offsets count from the start of the select data, the last two from the second
  // file.
  for (int i = 0; i < 6; ++i) screen_steps.graphics[i] = (i < 4 ? sel : kanji) + blocks[i];
  vram_upload_list(SelectImages(sel, kanji), 0);
  game_state.pal_set = 17;
  bg_layer2_frame();
  const uint8_t* colours = sel;
  Colours(palettes.source.bank(kSelectBackdropBank), colours, l::kSelectBackdropColours);
  Colours(palettes.source.bank(kSelectMapBank), colours, l::kSelectMapColours);
  uint16_t* faces = palettes.source.bank(kSelectFaceBank);
  Colours(faces, colours, l::kSelectFaceColours[0]);
  // The second run of face colours goes directly behind the first, as if both were one block.
  Colours(faces + l::kSelectFaceColours[0], colours, l::kSelectFaceColours[1]);
  // Entries 254 and 255 are written after the blocks from the data, so none of those can replace
  // them.
  palettes.source.bank(8)[254] = palettes.source.bank(8)[255] = 0x4000;
}

// Puts the shared record back to step 0 for the next runner. The graphics pointers are left as
// they are.
void demo_steps_clear() {
  ScreenStepRecord& r = screen_steps;
  r.step = r.sub_step = 0;
  r.unused[0] = r.unused[1] = 0;
  r.countdown = 0;
  r.zero = r.join_mask = 0;
  r.wait = 0;
  r.pick = r.assist = r.start_delay = r.win_quote = 0;
}

// Clears the choice but not human or joined, so who plays stays the same. The cursor goes back to
// character 0.
void select_side_reset(PlayerWork& p) {
  p.ready = 0;
  p.confirm_timer = 0;
  p.confirmed = 0;
  p.variant = 0;
  p.colour = 0;
  p.ready_countdown = 0;
  p.after_was_playing = 0;
  p.character = 0;
}

void plr_same_colour_fix(int32_t side) {
  PlayerWork& p = Side(side);
  const PlayerWork& o = *p.opponent.get();
  // Acts when the opponent has already chosen the same character in colour 0. With the opponent in
  // colour 1, a side still in colour 0 already differs and is left alone.
  if (TakesPart(o) && o.character == p.character && (o.ready != 0 || o.confirmed != 0) && o.colour == 0) p.colour = 1;
}

void plr_chr_changed_note(int32_t side) {
  PlayerWork& p = Side(side);
  const int s = side & 1;
  // The first test holds while the countdown still has its link start value; once the runner
  // counts down, link_game decides.
  if (screen_steps.countdown == kLinkCountdown || game_state.link_game != 0) {
    text_sprites_put(kListHeaders[0].bytes, 1);
    const int cursor = kListPos[p.character < 12 ? p.character : 0];
    for (int pos = 0; pos < 12; ++pos) {
      uint8_t attr = 47;
      // The cursor line blinks by bit 4 of the countdown, changing every 16 counts, and stays at
      // 46 once the side has confirmed.
      if (pos == cursor) attr = p.confirm_timer != 0 || p.ready != 0 || (screen_steps.countdown & 16) ? 46 : 47;
      PutName(s == 0 ? 64 : 240, 160 - 8 * pos, kListSlots[pos] + kListSide1Offset * s, attr,
              chr_name_codes(kListChars[pos]), 8,
              pos == 11 ? kListSlots[0] + kListSide1Offset - kListSlots[11] : kListSlots[pos + 1] - kListSlots[pos]);
    }
  } else if (p.human != 0 || p.joined != 0) {
    text_sprites_put(kSelectHeaders[s].bytes, 1);
    PutName(s == 0 ? 48 : 264, 216, 233 + 10 * s, uint8_t(p.ready ? 3 : 1), chr_name_codes(p.character), 12, 7);
  }
  p.chr_noted = p.character;
  p.colour_noted = p.colour;
}

void select_step_run() {
  ScreenStepRecord& r = screen_steps;
  const Runner runner{Screen::kOnePlayer};
  ReadPads(game_state.demo_fight != 0);
  switch (r.step) {
    case 0:
      if (r.sub_step == 0) {
        game_state.from_select = 1;
        snd_bank1_apply_fwd();
        if (game_state.challenger_music_pending != 0) {
          bgm_request(21);
          game_state.challenger_music_pending = 0;
        }
        SetUp(kLocalCountdown);
        r.start_delay = kStartDelay;
        ++r.sub_step;
      } else if (r.sub_step == 1) {
        ++r.sub_step;
        // Joins comes first because the marks depend on the characters and human flags it sets.
        Joins();
        SpawnMarks();
      } else {
        FadeIn();
      }
      break;
    case 1:
      // The delay is counted before the choice, so with 30 the sides can first choose on the 30th
      // run of this step.
      if (r.start_delay != 0) --r.start_delay;
      // A late side is taken in before the readiness test; otherwise the step could move on in
      // this same run without it.
      if (stage_state.joined_sides != 0) LateJoin();
      --r.countdown;
      if (PlayersChoose(runner)) ++r.step;
      Draw();
      break;
    case 2:
      Announce(120, OnePlayerPick);
      break;
    default:
      game_state.select_done = 1;
      if (game_state.demo_fight != 0) {
        for (PlayerWork& p : player_works) {
          // This step repeats until the flow leaves the screen. The test keeps a joined flag that
          // is already set, so a second run, with human now 0, does not wipe it.
          if (p.joined == 0) p.joined = p.human;
          p.human = 0;
        }
      }
      pal_fade_out_wait(1);
      break;
  }
}

void demo_step_run_c() {
  ScreenStepRecord& r = screen_steps;
  const Runner runner{Screen::kLocalVersus};
  ReadPads(false);
  switch (r.step) {
    case 0:
      if (r.sub_step == 0) {
        SetUp(kLocalCountdown);
        ++r.sub_step;
      } else if (r.sub_step == 1) {
        // Clears old ready flags, which would otherwise let the choosing step pass at once. The
        // marks are spawned after it, since they depend on the character.
        for (PlayerWork& p : player_works) select_side_reset(p);
        text_sprites_clear();
        eff_spawn_list(kSelectBaseList);
        eff_spawn_list(kSelectFixedList);
        if ((stage_state.joined_sides == 1 || stage_state.joined_sides == 2) && Side(stage_state.joined_sides - 1).human) {
          eff_spawn_list(chr_mark_list(Side(stage_state.joined_sides - 1).character));
        }
        ++r.sub_step;
      } else {
        FadeIn();
      }
      break;
    case 1:
      if (PlayersChoose(runner)) ++r.step;
      Draw();
      break;
    case 2:
      // With one side playing, this clears the idle side's ready flag, so the next step waits for
      // a real choice. It also puts that side at character 0, where its mark below is spawned.
      ResetTheOther();
      for (int s = 0; s < 2; ++s) {
        if (!player_works[s].human) eff_spawn_list(chr_mark_list(player_works[s].character));
      }
      ++r.step;
      break;
    case 3:
      // The playing side's pad now moves the idle side's cursor, through the same Choose with its
      // confirmation delay.
      ChooseForCpu(runner);
      if (AllReady(false)) ++r.step;
      Draw();
      break;
    case 4:
      Announce(60, VersusPick);
      break;
    default:
      End(0);
      break;
  }
}

void demo_step_run() {
  ScreenStepRecord& r = screen_steps;
  const Runner runner{Screen::kLinkVersus};
  ReadPads(false);
  switch (r.step) {
    case 0:
      if (r.sub_step == 0) {
        bg_layers_reset(0);
        game_state.pal_set = 17;
        // Set after the layer reset, which comes first so that it cannot undo this scroll.
        bg_layers[2].scroll_y = kLinkLayer2Scroll;
        r.countdown = kLinkCountdown;
        game_state.screen_fx_word = 1;
        bgm_request(14);
        copy_shorts(palettes.source.bank(9), kPaletteTableE.data(), 16);
        game_state.layer_mask = 12;
        text_sprites_clear();
        text_sprites_put(kListHeaders[0].bytes, 1);
        ++r.sub_step;
      } else if (r.sub_step == 1) {
        for (PlayerWork& p : player_works) select_side_reset(p);
        ++r.sub_step;
      } else {
        FadeIn();
      }
      break;
    case 1:
      --r.countdown;
      if (PlayersChoose(runner)) {
        // The idle side is cleared in the run that ends the players' choice, so step 2 starts
        // without an old ready flag.
        ResetTheOther();
        ++r.step;
      }
      Draw();
      break;
    case 2:
      --r.countdown;
      text_sprites_put(kListHeaders[1].bytes, 1);
      ChooseForCpu(runner);
      if (AllReady(false)) ++r.step;
      Draw();
      break;
    case 3:
      // No announcement is spawned here, so the signal is set by hand and a plain count stands in
      // for Announce: one run to start and 60 to count, 61 in all.
      if (r.sub_step == 0) {
        VersusStage();
        r.wait = 60;
        stage_state.effects_signal = 1;
        ++r.sub_step;
      } else if (--r.wait == 0) {
        r.sub_step = 0;
        ++r.step;
      }
      Draw();
      break;
    default:
      End(0);
      break;
  }
}
