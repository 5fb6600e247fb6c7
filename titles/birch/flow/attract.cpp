// The attract sequence: the attract task's state machine over the title,
// the story, the logo, the character profiles, the demo plays and the
// ranking; the restart at the logo screen; and the fades every screen
// shares (the caller sets the fade busy flag, starts the fade task in slot
// 13 and sleeps until the task clears the flag).
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/char_anims.h"
#include "titles/birch/players/character.h"

// Start permission as the pause button sees it: PauseButton in coins.cpp ignores a press while
// this is 0. The reset clears it; the title, the story and the ranking set it.
uint8_t birch_attract_start_ok;
// Three values: 0 lets a pause press ask for a shell screen, 1 makes it restart the attract, and 2
// is the restart's own message to the next attract step, which jumps to the logo and puts 0 back.
uint8_t birch_attract_skip;

namespace {

using namespace birch;

constexpr uint32_t kLayerBits = 0x3F;
constexpr uint32_t kRoutine = 2;
// The story's two animations of its hero: the look back, then the walk.
constexpr uint32_t kStoryAnimations[2] = {chr::kAnimTurn, chr::kAnimWalk};

// States are even numbers, and half the state is the index into BirchAttractTable: state 8 is
// entry 4, the logo. Steps inside a screen also go 0, 2, 4.
uint32_t State() { return rd16(cpu.a5 + kAttractState); }
void SetState(uint32_t s) { wr16(cpu.a5 + kAttractState, s); }
uint32_t Step() { return rd16(cpu.a5 + kAttractStep); }
void SetStep(uint32_t s) { wr16(cpu.a5 + kAttractStep, s); }

// Counts the attract timer down; true when it ran out this frame.
bool TimerDone() {
  // A timer of 30 gives false 29 times and true on the 30th call. A timer already at 0 or 1 gives
  // true at once.
  if (birch_sys.attract_timer > 1) {
    birch_sys.attract_timer--;
    return false;
  }
  birch_sys.attract_timer = 0;
  return true;
}

void LayersOn(uint32_t bits) { wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | bits); }
void LayersOff() { wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) & ~kLayerBits); }
void ShowTable(uint32_t table) { birch_sys.shown_table = BirchImageAddr(table); }

// Clears what every screen leaves: the two object tables, the visible text
// area and the scroll 2 and 3 maps.
void ClearScreen() {
  birch_clear_sprite_lists();
  birch_clear_scroll1();
  birch_clear_scroll2();
  birch_clear_scroll3();
}

void SetStage(uint32_t stage, uint32_t round) {
  wr8(cpu.a5 + kStage, stage);
  wr8(cpu.a5 + kRound, round);
}

void Darken() {
  // Blacks out the palettes at once without a fade task, so the scene can be rearranged unseen
  // before the next birch_fade_in.
  for (uint32_t p = 0; p < 4; ++p) birch_palette_clear_page(p);
}

// A typed message in task slot 11.
void Type(uint32_t message) {
  birch_kernel.typing = 1;
  birch_create(11, birch_routine_task_41, 0, message);
}

// A player record as a figure of the scene: status 3 (scene mode).
void Puppet(uint32_t player, uint32_t number, uint32_t variant, uint32_t character) {
  const uint32_t p = cpu.a5 + kPlayers + player * kPlayerBytes;
  wr8(p + kObjActive, 3);
  wr8(p + kPlSlot, number);
  wr8(p + kObjVariant, variant);
  wr8(p + kObjCharacter, character);
  wr8(p + kObjNoCompanion, 0);  // the pool id of a player record
  wr8(p + kObjPlayerNumber, number);
}

void Prop(uint32_t type) {
  // Takes the first entry of pool A directly instead of allocating one, so a second Prop replaces
  // the first. The routine byte goes back to 0 so that the new type starts from its beginning.
  const uint32_t o = cpu.a5 + kPoolA;
  wr8(o + kObjActive, 3);
  wr8(o + kObjType, type);
  wr8(o + kObjFacing, 0);
  wr8(o + kRoutine, 0);
}

// Player 1's animation of a story table: the table's five links by the
// player's look (+179).
void Animate(uint32_t story) {
  const uint32_t p = cpu.a5 + kPlayers;
  // birch_anim_select takes its input in registers: the record in a0, the link number in d0 and
  // the table in a4.
  cpu.a0 = p;
  const uint32_t look = rd8(p + kObjAnimation);
  // The table has five links, so a look of 5 or more falls back to link 0 instead of reading past
  // them.
  cpu.d0 = look < 5 ? look : 0;
  cpu.a4 = BirchCharAnimTable(rd8(p + kObjCharacter), kStoryAnimations[story]);
  birch_anim_select();
}

// The scene task lives in slot 12. Each screen that starts it must also kill that slot before the
// attract moves on.
void SceneObjects() { birch_create(12, birch_routine_task_36, 2); }

void StoryStep0() {
  // The whole story plays inside this one call: the sleeps hold the attract task here, so the step
  // stays 0 until the end. Six waits of 240 make 1440 frames, not counting the fades.
  OnGameRestart();
  birch_attract_start_ok = 1;
  birch_attract_skip = 1;
  birch_story_screen_setup();
  Puppet(0, 0, 1, 1);
  SceneObjects();
  birch_sleep(1);
  birch_fade_in();
  wr8(cpu.a5 + kFadeBusy, 0);
  Type(96);
  birch_sleep(240);
  birch_print(100);
  Type(97);
  birch_sleep(240);
  Darken();
  birch_print(100);
  Animate(0);
  Prop(6);
  birch_fade_in();
  birch_sleep(240);
  Darken();
  birch_print(100);
  // The hero is moved and given his walk while the palettes are black, so the jump to the new
  // place isn't seen.
  wr16(cpu.a5 + kPlayers + kObjX, 200);
  wr16(cpu.a5 + kPlayers + kObjZ, 66);
  Animate(1);
  Prop(2);
  birch_fade_in();
  Type(98);
  birch_sleep(240);
  // The other two characters join the lit scene here, in player records 1 and 2; record 0 keeps
  // the hero.
  Puppet(1, 1, 1, 0);
  Puppet(2, 2, 1, 2);
  birch_print(100);
  Type(101);
  birch_sleep(240);
  birch_print(100);
  Type(99);
  birch_sleep(240);
  SetStep(2);
  birch_sys.attract_timer = 30;
}

void Profile(uint32_t c) {
  // Stage 8 with round 4, 5 or 6 picks the palettes and maps of the profile. It has to be set
  // before the loads below, which come after it for that reason.
  SetStage(8, 4 + c);
  birch_load_stage_palettes();
  birch_scroll_regs_set();
  birch_draw_box_frame();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  if (c == 2) SetStage(0, 0);
  // Message numbers by character: character 1 prints the big messages 57 and 64 and then the text
  // 92. The character must be 0 to 2.
  constexpr uint32_t kNames[3][2] = {{58, 63}, {57, 64}, {59, 65}};
  constexpr uint32_t kProfiles[3] = {93, 92, 94};
  birch_print_big(kNames[c][0]);
  birch_print_big(kNames[c][1]);
  birch_print(kProfiles[c]);
  birch_print(106);
  // As a 16-bit word, -8 is 0xFFF8. The same value goes into the camera, the scroll positions and
  // their latched copies so that they all agree from the first frame.
  constexpr uint32_t kScrolled = uint16_t(-8);
  wr16(cpu.a5 + kScroll3RecordX, kScrolled);
  wr16(cpu.a5 + kScroll3X, kScrolled);
  wr16(cpu.a5 + kScroll3XLatched, kScrolled);
  wr16(cpu.a5 + kCameraX, kScrolled);
  wr16(cpu.a5 + kScroll2X, kScrolled);
  wr16(cpu.a5 + kScroll2XLatched, kScrolled);
  birch_sleep(1);
  // Must come before Puppet, because it zeroes all three player records and would wipe the figure
  // again.
  birch_clear_actors();
  Puppet(0, 0, 0, c);
  birch_fade_in();
  SetStep(2);
  birch_sys.attract_timer = 360;
  SceneObjects();
}

// Indexed by state / 2. Entries 1 and 2 are both the title, but the step turns state 2 into 4
// before the lookup, so the title runs as entry 2.
const Routine BirchAttractTable[9] = {birch_attract_reset, birch_attract_title, birch_attract_title,
                                      birch_attract_story, birch_attract_logo,  birch_attract_profile,
                                      birch_demo_play_guided, birch_demo_play,  birch_attract_ranking};

}  // namespace

void birch_attract_task() {
  cpu.a5 = BirchA5();
  SetState(0);
  SetStep(0);
  birch_sys.demo_count_a = birch_sys.demo_count_b = birch_sys.demo_kind = 0;
  birch_sys.attract_round = 0;
  for (;;) {
    birch_sleep(1);
    birch_attract_step();
  }
}

void birch_attract_step() {
  cpu.a5 = BirchA5();
  SetMenuBlock(0, 1);
  // Makes the title's state 4, which its exit relies on: it adds 4 and so lands on 8, the logo,
  // passing over the story at 6.
  if (State() / 2 == 1) SetState(4);
  // After a restart the fresh task has state 0 and step 0. This sends it straight to the logo, so
  // neither the reset nor the title runs.
  if (birch_attract_skip == 2) {
    SetState(8);
    birch_attract_skip = 0;
  }
  const uint32_t index = State() / 2;
  if (index < 9) BirchAttractTable[index]();
}

void birch_attract_reset() {
  if (Step() == 0) {
    birch_attract_start_ok = 0;
    birch_sound(240);
    LayersOff();
    wr16(cpu.a5 + kVideoControlCopy, 0x003E);
    ShowTable(kObjectTable1);
    // Waits with the layers off and the other object table chosen before the actors and maps are
    // wiped, so the wipe isn't done on a screen still being shown.
    birch_sleep(4);
    birch_clear_actors();
    ClearScreen();
    birch_sys.attract_timer = 30;
    SetStep(2);
    return;
  }
  if (!TimerDone()) return;
  // The game over task sets this flag. State 16 is entry 8, the ranking, so a finished game leads
  // there before the title; the flag is cleared so that it happens once.
  if (rd8(cpu.a5 + kShowRanking) != 0) {
    birch_sys.attract_round = 255;
    wr8(cpu.a5 + kShowRanking, 0);
    SetState(16);
  } else {
    birch_sys.attract_timer = 60;
    SetState(2);
  }
  SetStep(0);
}

void birch_attract_title() {
  // In round 1 the story takes the title's place. The state must be 6 before the call, since the
  // story leaves by adding 2 and so also ends at the logo.
  if (birch_sys.attract_round == 1) {
    SetState(6);
    SetStep(0);
    birch_attract_story();
    return;
  }
  if (Step() == 0) {
    OnGameRestart();
    birch_attract_start_ok = 1;
    birch_attract_skip = 1;
    birch_title_screen_setup();
    birch_fade_in();
    SceneObjects();
    birch_obj_alloc_a();
    // The allocators answer with d0 = 0 and the free entry in a1. When the pool is full, the
    // object is left out and the title goes on without it.
    if (cpu.d0 == 0) {
      wr8(cpu.a1 + kObjActive, 1);
      wr8(cpu.a1 + kObjType, 0);
    }
    birch_obj_alloc_misc();
    if (cpu.d0 == 0) {
      wr8(cpu.a1 + kObjActive, 1);
      wr8(cpu.a1 + kObjType, 1);
    }
    birch_sleep(120);
    birch_title_scroll_in();
    birch_print(19);
    birch_print(76);
    // The scene task ends before the timed wait, so step 2 has no slot 12 to stop, unlike the
    // story and the profile.
    birch_kill(12);
    birch_sys.attract_timer = 120;
    SetStep(2);
    return;
  }
  if (!TimerDone()) return;
  birch_fade_out();
  birch_obj_pools_init();
  birch_misc_objs_clear();
  SetState(State() + 4);
  SetStep(0);
}

void birch_attract_story() {
  if (Step() == 0) {
    StoryStep0();
    return;
  }
  if (!TimerDone()) return;
  // The scene task is killed only after the fade, so the figures stay alive while the picture
  // darkens.
  birch_fade_story_out();
  birch_kill(12);
  birch_clear_actors();
  SetState(State() + 2);
  SetStep(0);
}

void birch_attract_logo() {
  switch (Step()) {
    case 0:
      SetStage(8, 0);
      birch_attract_skip = 0;
      birch_load_stage_palettes();
      birch_scroll_regs_set();
      birch_scroll2_build_start();
      birch_scroll3_build_start();
      // Stage 8 was needed only for the palettes and the two maps. Once they are built, stage and
      // round go back to 0.
      SetStage(0, 0);
      birch_print(83);
      birch_fade_logo_in();
      SetStep(2);
      birch_sys.attract_timer = 60;
      break;
    case 2:
      if (!TimerDone()) return;
      birch_sound(109);
      // Scroll 2 was left off by the first fade. It comes on here with its own fade and sound,
      // after the 60 frames of step 0.
      birch_fade_logo_text();
      SetStep(4);
      birch_sys.attract_timer = 180;
      break;
    default:
      if (!TimerDone()) return;
      birch_fade_out();
      SetState(State() + 2);
      SetStep(0);
      break;
  }
}

void birch_attract_profile() {
  if (Step() == 0) {
    birch_attract_skip = 1;
    // A round of 3 or more shows character 0, which keeps Profile's tables in range.
    Profile(birch_sys.attract_round < 3 ? birch_sys.attract_round : 0);
    return;
  }
  if (!TimerDone()) return;
  birch_fade_out();
  SetState(State() + 2);
  SetStep(0);
  birch_clear_actors();
  birch_kill(12);
}

void birch_attract_ranking() {
  birch_attract_skip = 1;
  birch_attract_start_ok = 1;
  birch_rank_show();
}

void birch_attract_restart() {
  cpu.a5 = BirchA5();
  // The credit task in slot 9 isn't in this list. The restart is called from it through the pause
  // button, so it must outlive the kills.
  for (int slot : {0, 1, 2, 6, 3, 14, 13, 12, 11}) birch_kill(slot);
  birch_create(0, birch_attract_task);
  birch_sound(240);
  // A new attract task zeroes its own state when it starts, so the jump to the logo can't be
  // passed as a state and goes through this flag.
  birch_attract_skip = 2;
  LayersOff();
  wr16(cpu.a5 + kVideoControlCopy, 0x003E);
  ShowTable(kObjectTable1);
  birch_clear_actors();
  ClearScreen();
  birch_misc_objs_clear();
}

void birch_clear_actors() {
  for (uint32_t i = 0; i < 3 * kPlayerBytes; ++i) wr8(BirchA5() + kPlayers + i, 0);
  birch_obj_pools_init();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
}

// ---- Fades -----------------------------------------------------------------------------------

void birch_fade_and_wait(uint32_t param) {
  // The flag must be up before the loop looks at it, or the wait would end at once. The caller has
  // to be a task, because it sleeps here until the fade ends.
  wr8(cpu.a5 + kFadeBusy, 1);
  birch_create(13, birch_routine_task_15, param);
  while (rd8(cpu.a5 + kFadeBusy) != 0) birch_sleep(1);
}

void birch_blank_screen() {
  wr8(cpu.a5 + kRecordedInput, 0);
  LayersOff();
  ShowTable(kObjectTable1);
  birch_sleep(4);
  ClearScreen();
}

void birch_fade_in() {
  // Layers and object table are switched on first, while the palettes are still dark, so the fade
  // has a picture to bring up.
  LayersOn(kLayersAll);
  ShowTable(kObjectTable0);
  birch_fade_and_wait(0);
}

void birch_fade_logo_in() {
  LayersOn(kLayerScroll1 | kLayerScroll3);
  ShowTable(kObjectTable0);
  birch_fade_and_wait(38);
}

void birch_fade_logo_text() {
  LayersOn(kLayerScroll2);
  birch_fade_and_wait(12);
}

void birch_fade_out() {
  birch_fade_and_wait(2);
  birch_blank_screen();
}

void birch_fade_story_out() {
  birch_fade_and_wait(32);
  birch_blank_screen();
}

void birch_fade_keep_text() {
  birch_fade_and_wait(34);
  wr8(cpu.a5 + kRecordedInput, 0);
  // Turns all layer bits off and only scroll 1 back on. The clears below leave scroll 1 out as
  // well, so its text stays on screen.
  wr16(cpu.a5 + kLayerControlCopy, (rd16(cpu.a5 + kLayerControlCopy) & ~kLayerBits) | kLayerScroll1);
  ShowTable(kObjectTable1);
  birch_sleep(4);
  birch_clear_sprite_lists();
  birch_clear_scroll2();
  birch_clear_scroll3();
}
