// DAMSON's module with rounds of two human sides on pad scripts in place of
// its flow, every character on its own code (the test module damson_fighters and the benchmark's fighters
// round). ms0:/FIGHTERS.TXT names the rounds' characters and versions
// ("round C0 V0 C1 V1" a line, with " c1" after it for character 1's
// script, " n12" for NORMAL characters 1 and 2's; "round N C0 V0 C1 V1" is
// printed as each starts); without it side
// 0 is DAMSON character 0, side 1 NORMAL character 4. Both fire shots that clash, side
// 0 rushes and lunges, each side throws (side 1's the kick throw), side 0
// knocks side 1 out and takes its victory pose. The module places the sides
// where a step needs them, as a referee would. Every frame it prints "fgt F"
// and per side "fs S R0 R1 R2 R3 K Q H C V P" (routine0-routine3,
// attack_kind, attack_seq, a shot in flight, c0_command, vitality,
// pose_done; c1_command for character 1, with "c1 S M C" its rapid punches'
// strength and its contact), "sparks N" (the cancel sparks alive) and
// "auras N" (character 1's auras drawn); "mark F LABEL" at each
// step's end (a frame that is a multiple of 10), "fighters done F" at the
// end; "paths N" (character 6's path effects alive), "pieces N" (character
// 10's victory pieces alive) and "arrival F" when
// character 6's companion is spawned. With damson_fighters_busy set it
// takes all but 16 effect works, loops the steps (or characters 1 and 2's
// scripts, DAMSON character 1 against ASPEN character 2, or NORMAL's when
// the pair is NORMAL 1 against NORMAL 2) without the knock-out and prints
// nothing.
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "console/display.h"
#include "module_driver.h"
#include "titles/damson/demo/ending_scenes.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c2_normal.h"
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/c10.h"
#include "titles/damson/fighters/c11.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/fighters_round.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr uint16_t kUp = kPadUp, kDown = kPadDown, kLeft = kPadLeft, kRight = kPadRight;
constexpr uint16_t kWeakPunch = kPadSquare, kMediumPunch = kPadTriangle, kStrongPunch = kPadL1, kWeakKick = kPadCross,
                   kStrongKick = kPadR1, kMediumKick = kPadCircle;
constexpr uint32_t kMarkEvery = 10;
// An effect routine with no routine of its own in the fight (the ending
// flow moves its works).
constexpr uint8_t kStillEffect = 37;

uint16_t g_held[2], g_pressed[2];
bool g_busy = false, g_busy_c1 = false;
// Once the ending has begun after the final battle's win, its own fight
// frame runs in place of the round's: it runs and draws the ending's works
// the winner spawns.
bool g_ending = false;

uint32_t Now() { return sceDisplayGetVcount() + 1; }
PlayerWork& A() { return player_works[0]; }
PlayerWork& B() { return player_works[1]; }

// The command move a side runs, by its character's area.
int Command(PlayerWork& p) {
  if (p.character == 1) return c1_area(p).c1_command;
  if (p.character == 2) return c2_area(p).c2_command;
  if (p.character == 3) return c3_area(p).c3_command_move;
  if (p.character == 5) return c5_area(p).c5_command;
  if (p.character == 8) return c8_area(p).c8_move;
  if (p.character == 9) return c9_area(p).c9_command;
  if (p.character == 10) return c10_area(p).c10_command;
  if (p.character == 11) return c11_area(p).c11_move;
  return c0_area(p).c0_command;
}

void Print() {
  if (g_busy) return;
  std::printf("fgt %u\n", Now());
  for (PlayerWork& p : player_works) {
    std::printf("fs %d %d %d %d %d %d %d %d %d %d %d %d %04x\n", int(p.side), p.work.routine0, p.work.routine1,
                p.work.routine2, p.work.routine3, int(p.attack_kind), int(p.attack_seq), p.shot.get() != nullptr ? 1 : 0,
                Command(p), int(p.vitality), int(p.pose_done), int(p.work.facing), unsigned(p.pad_held_rel));
    // Character 1's rapid punches' strength and its move's contact.
    if (p.character == 1) std::printf("c1 %d %d %d\n", int(p.side), c1_area(p).c1_mash_strength, c1_area(p).c1_contact);
    if (p.character == 2) std::printf("c2 %d %d %d\n", int(p.side), c2_area(p).c2_mash_strength, c2_area(p).c2_contact);
  }
  int auras = 0;
  for (const WorkRecord& e : effect_slots.works) auras += e.active != 0 && e.routine_no == 79 && e.routine1 != 0;
  std::printf("auras %d\n", auras);
  int sparks = 0;
  for (const WorkRecord& e : effect_slots.works) {
    sparks += e.active != 0 && e.routine_no == kShotSparkRoutine && e.kind == kShotSpark;
  }
  std::printf("sparks %d\n", sparks);
  // The ending's works (effect routine 37, kinds 11-13) and the spins in
  // the air.
  int arrivals = 0;
  for (const WorkRecord& e : effect_slots.works) arrivals += e.active != 0 && e.routine_no == 37 && e.kind >= 11 && e.kind <= 13;
  int aerial = 0;
  for (PlayerWork& p : player_works) aerial += p.character == 5 && p.work.routine1 == 6 && c5_area(p).c5_spin_aerial != 0;
  std::printf("c3c5 %d %d\n", arrivals, aerial);
  int paths = 0;
  for (const WorkRecord& e : effect_slots.works) paths += e.active != 0 && e.routine_no == kPathEffectRow;
  std::printf("paths %d\n", paths);
  int pieces = 0;
  for (const WorkRecord& e : effect_slots.works) pieces += e.active != 0 && e.routine_no == kC10PieceRoutine;
  std::printf("pieces %d\n", pieces);
}

// The pad button whose press gives a side exactly the game button `game`
// by the side's button table (its weak punch when none does).
uint16_t PadFor(int side, uint16_t game) {
  constexpr uint16_t kValues[8] = {0x80, 0x10, 0x04, 0x94, 0x40, 0x20, 0x08, 0x68};
  for (int bit = 0; bit < 8; ++bit) {
    uint16_t d = 0;
    for (int i = 0; i < 8; ++i) {
      if ((settings.live.options.masks[side & 1][i] & (1u << bit)) != 0) d |= kValues[i];
    }
    if (d == game) return uint16_t(1u << bit);
  }
  return kWeakPunch;
}
uint16_t MediumPunch(int side) { return PadFor(side, 0x10); }
uint16_t StrongPunch(int side) { return PadFor(side, 0x04); }

void Frame(uint16_t held0, uint16_t pressed0 = 0, uint16_t held1 = 0, uint16_t pressed1 = 0) {
  g_held[0] = held0, g_held[1] = held1;
  g_pressed[0] = pressed0, g_pressed[1] = pressed1;
  g_ending ? ending_fight_frame() : one_player_step();
  gtask_wait(1);
  Print();
}
void Hold(int frames, uint16_t held0 = 0, uint16_t held1 = 0) {
  for (int i = 0; i < frames; ++i) Frame(held0, 0, held1);
}
void Mark(const char* label) {
  while (Now() % kMarkEvery != 0) Frame(g_held[0], 0, g_held[1]);
  if (g_busy) return;
  std::printf("mark %u %s\n", Now(), label);
  std::fflush(stdout);
}
// The ending begins for `winner`'s side, as the ending flow begins it. The
// common graphics come with it (the game has them loaded all along; this
// module's round set-up leaves them out): the effects' bank draws the
// ending's works.
void EndingBegins(int winner) {
  files_common_load();
  ending_phase = 2;
  game_state.ending_side = uint8_t(winner);
  g_ending = true;
}
void EndingEnds() {
  ending_phase = 0;
  g_ending = false;
}
bool Settled(const PlayerWork& p) { return p.work.routine1 == 0 && p.air_state == 0; }
// Both standing (at most `frames`), side 1 put `dx` pixels to side 0's right.
void Place(int32_t dx) {
  for (int i = 0; i < 240 && !(Settled(A()) && Settled(B())); ++i) Frame(0);
  B().work.set_x_int(A().work.x_int() + dx);
  Hold(2);
}

// A motion of three directions and the button on the last, for one side
// (side 1 faces -x: its forward is left).
void Motion(int side, const uint16_t (&dirs)[3], uint16_t button) {
  for (int i = 0; i < 3; ++i) {
    const uint16_t pressed = i == 2 ? button : 0;
    if (side == 0) Frame(dirs[i], pressed);
    else Frame(0, 0, dirs[i], pressed);
  }
}

// A round's sides: character and version of each.
struct Round {
  int character[2];
  uint32_t version[2];
  bool c1 = false;  // character 1's script in place of the steps
  bool n12 = false;  // NORMAL characters 1 and 2's scripts
};

void Steps() {
  // Both shots, from 200 apart: they meet and cancel each other.
  Place(200);
  for (int i = 0; i < 3; ++i) {
    const uint16_t d0[3] = {kDown, kDown | kRight, kRight}, d1[3] = {kDown, kDown | kLeft, kLeft};
    Frame(d0[i], i == 2 ? kWeakPunch : 0, d1[i], i == 2 ? kWeakPunch : 0);
  }
  for (int i = 0; i < 60 && !(A().shot.get() != nullptr && B().shot.get() != nullptr); ++i) Frame(0);
  Mark("shots");
  for (int i = 0; i < 120 && (A().shot.get() != nullptr || B().shot.get() != nullptr); ++i) Frame(0);
  Mark("clash");
  // The rush: down, down-back, back + kick.
  Place(120);
  Motion(0, {kDown, kDown | kLeft, kLeft}, kStrongKick);
  Hold(12);
  Mark("rush");
  // The lunge: forward, down, down-forward + punch.
  Place(120);
  Motion(0, {kRight, kDown, kDown | kRight}, kStrongPunch);
  Hold(10);
  Mark("lunge");
  // Side 0's punch throw, then side 1's kick throw.
  // (A fighter just up from a hit cannot be thrown for a while.)
  Place(30);
  Hold(60);
  Frame(kRight, kStrongPunch);
  Hold(6);
  Mark("throw");
  Place(30);
  Hold(4);
  Frame(0, 0, kRight, kStrongKick);
  Hold(6);
  Mark("kick throw");
}

// A side's presses of `button`, each once the side is back in neutral (a
// press on a light attack's marked frame would repeat it), until `move`
// starts or `presses` are made.
void PressInto(int side, uint16_t button, uint8_t move, int presses) {
  const PlayerWork& p = player_works[side];
  for (int i = 0; i < presses && !(p.work.routine1 == 5 && p.attack_seq == move); ++i) {
    for (int f = 0; f < 16 && p.work.routine1 != 0; ++f) Frame(0);
    side == 0 ? Frame(0, button) : Frame(0, 0, 0, button);
    Frame(0);
  }
}
// `side`'s presses of `buttons` two frames apart.
void Presses(int side, std::initializer_list<uint16_t> buttons) {
  for (const uint16_t b : buttons) {
    Hold(2);
    side == 0 ? Frame(0, b) : Frame(0, 0, 0, b);
  }
}
// Both sides mash while `thrower` holds (at most `frames`), `label` marked
// on the `mark_at`th.
void Mashing(const PlayerWork& thrower, int frames, int mark_at, const char* label) {
  for (int i = 0; i < frames && thrower.work.routine1 == 5; ++i) {
    const uint16_t mash = i % 2 == 0 ? kWeakKick : 0;
    Frame(0, mash, 0, mash);
    if (i == mark_at) Mark(label);
  }
}

// `side` (side 1 faces -x) holds away for `charge` frames, lets go, and
// goes toward with its strong punch; then `after` frames.
void ChargeRush(int side, int charge, int after) {
  Place(110);
  side == 0 ? Hold(charge, kLeft) : Hold(charge, 0, kRight);
  Frame(0);
  side == 0 ? Frame(kRight, kStrongPunch) : Frame(0, 0, kLeft, StrongPunch(1));
  Hold(after);
}
// `side`'s strong punch toward 30 pixels from the other: the hold, both
// mashing (at most `frames`), `label` marked on the `mark_at`th.
void HoldThrow(int side, int frames, int mark_at, const char* label) {
  Place(30);
  Hold(60);
  side == 0 ? Frame(kRight, kStrongPunch) : Frame(0, 0, kLeft, StrongPunch(1));
  const PlayerWork& p = player_works[side];
  for (int i = 0; i < 3 && p.work.routine1 != 5; ++i) Frame(0);
  Mashing(p, frames, mark_at, label);
}

// Character 1's script for side 0 (facing +x): a charge rush into side 1
// that rebounds off the hit, the rapid punches switching from weak to
// medium to strong while drifting forward, DAMSON's rising kick, and the
// hold throw with both sides mashing.
void C1Steps() {
  ChargeRush(0, 64, 70);
  Mark("c1 rush");
  // Three weak presses (the first a weak punch), the fourth once it ends.
  Place(60);
  for (int i = 0; i < 3; ++i) {
    Frame(0, kWeakPunch);
    Frame(0);
  }
  for (int i = 0; i < 20 && A().work.routine1 != 0; ++i) Frame(0);
  Frame(0, kWeakPunch);
  for (const uint16_t b : {kWeakPunch, MediumPunch(0), MediumPunch(0), kStrongPunch, kStrongPunch}) {
    Hold(3, kRight);
    Frame(kRight, b);
  }
  Hold(4, kRight);
  Mark("c1 rapid");
  for (int i = 0; i < 60 && A().work.routine1 == 6; ++i) Frame(0);
  Mark("c1 rapid end");
  // The rising kick: down held, let go, then up alone with a kick.
  Place(140);
  Hold(64, kDown);
  Frame(0);
  Frame(kUp, kStrongKick);
  Hold(16);
  Mark("c1 rising kick");
  for (int i = 0; i < 60 && A().work.routine1 == 6; ++i) Frame(0);
  // The hold throw, both mashing.
  HoldThrow(0, 200, 10, "c1 hold");
  Hold(20);
}

// One frame of both sides' pads, side 1's given facing-relative (its
// forward is -x).
void Both(uint16_t held0, uint16_t pressed0, uint16_t held1, uint16_t pressed1) {
  Frame(held0, pressed0, held1, pressed1);
}

// Characters 3 (side 0) and 5 (side 1): both shots (side 0's punch
// command, side 1's half circle) meet and cancel, side 1 spins, spins in
// the air and kicks in a flurry, side 0 kicks up in its rising kick and
// throws in the air.
void Steps35() {
  Place(220);
  // Side 0 charges away (left) while side 1 waits; then side 0 releases and
  // on the next frame goes toward with a punch, while side 1 draws its half
  // circle (away, away-down, down, down-toward, toward) and punches.
  Hold(64, kLeft, 0);
  const uint16_t arc[5] = {kRight, kRight | kDown, kDown, kDown | kLeft, kLeft};
  for (int i = 0; i < 5; ++i) Both(i == 1 ? kRight : 0, i == 1 ? kStrongPunch : 0, arc[i], i == 4 ? kStrongPunch : 0);
  for (int i = 0; i < 60 && !(A().shot.get() != nullptr && B().shot.get() != nullptr); ++i) Frame(0);
  Mark("shots");
  for (int i = 0; i < 120 && (A().shot.get() != nullptr || B().shot.get() != nullptr); ++i) Frame(0);
  Mark("clash");
  // Side 1's spin: down charged, released, up and a strong kick.
  Place(140);
  Hold(62, 0, kDown);
  Frame(0, 0, 0, 0);
  Frame(0, 0, kUp, kStrongKick);
  Hold(24);
  Mark("spin");
  for (int i = 0; i < 200 && !Settled(B()); ++i) Frame(0);
  // Side 1's aerial spin: a jump forward, down held in the air till it is
  // charged (35 frames), released, then up alone and a kick.
  Place(200);
  Frame(0, 0, kUp | kLeft);
  for (int i = 0; i < 40 && c5_area(B()).c5_spin_step != 2; ++i) Frame(0, 0, kDown);
  Frame(0);
  Frame(0, 0, kUp, kMediumKick);
  Hold(16);
  Mark("aerial spin");
  for (int i = 0; i < 200 && !Settled(B()); ++i) Frame(0);
  // Side 1's rapid kick: the weak kick pressed every other frame.
  Place(60);
  for (int i = 0; i < 16; ++i) Frame(0, 0, 0, (i & 1) == 0 ? kWeakKick : 0);
  Mark("rapid kick");
  for (int i = 0; i < 120 && !Settled(B()); ++i) Frame(0);
  // Side 0's rising kick: down charged, released, up and a kick.
  Place(80);
  Hold(66, kDown);
  Frame(0);
  Frame(kUp, kMediumKick);
  Hold(12);
  Mark("rising kick");
  for (int i = 0; i < 120 && !Settled(A()); ++i) Frame(0);
  // Side 0's air throw: both jump, side 0 toward side 1; rising, side 0
  // grips with the medium punch, toward held.
  Place(40);
  Frame(kUp | kRight, 0, kUp);
  for (int i = 0; i < 20 && !(A().air_state != 0 && A().work.y_int() >= 76); ++i) Frame(kRight);
  Frame(kRight, kMediumPunch);
  Hold(12);
  Mark("air throw");
  for (int i = 0; i < 200 && !(Settled(A()) && Settled(B())); ++i) Frame(0);
}

// Side 0 wins its match's last round before the final battle's ending
// (NORMAL takes no pose there) and, once the ending flow sets its phase,
// walks to its opponent and sets out the ending's three works.
void EndingSteps() {
  A().round_wins = 1;
  game_state.final_stage = 1;
  Place(160);
  B().vitality = B().vitality_shown = 2;
  Place(44);
  Frame(0, kWeakPunch);
  Hold(20);
  Mark("knock out");
  for (int i = 0; i < 600 && !(A().work.routine1 == 8 && A().pose_done != 0); ++i) Frame(0);
  EndingBegins(0);
  for (int i = 0; i < 200 && c3_area(A()).c3_ending_step != 2; ++i) Frame(0);
  Hold(10);
  Mark("ending");
  EndingEnds();
}

// The pad button a side's settings give a game button (its row of the
// button table: punches 0-2, kicks 4-6), for the scripts of characters 6
// and 7.
uint16_t Button(int row, int side) {
  const uint16_t mask = settings.live.options.masks[side & 1][row];
  return uint16_t(mask & -mask);
}
uint16_t Wp(int side = 0) { return Button(0, side); }
uint16_t Mp(int side = 0) { return Button(1, side); }
uint16_t Sp(int side = 0) { return Button(2, side); }
uint16_t Wk(int side = 0) { return Button(4, side); }
uint16_t Mk(int side = 0) { return Button(5, side); }
uint16_t Sk(int side = 0) { return Button(6, side); }

// Side 1's command of directions (held two frames each) and then its
// button pressed on the last direction.
void Command1(std::initializer_list<uint16_t> dirs, uint16_t button) {
  uint16_t last = 0;
  for (uint16_t d : dirs) Frame(0, 0, last = d), Frame(0, 0, d);
  Frame(0, 0, last, button);
}

// Characters 6 (side 0) and 7 (side 1).
void Steps67() {
  // Side 1's shot move, then its burst move (side 1 faces -x).
  Place(160);
  Command1({kDown, kDown | kLeft, kLeft}, Wp(1));
  Hold(12);
  Mark("shot");
  for (int i = 0; i < 120 && B().shot.get() != nullptr; ++i) Frame(0);
  Place(90);
  Command1({kRight, kDown | kRight, kDown, kDown | kLeft, kLeft}, Mp(1));
  Hold(14);
  Mark("burst");
  for (int i = 0; i < 120 && B().work.routine1 == 6; ++i) Frame(0);
  // The teleport: toward, down, down+toward and two punches.
  Place(120);
  for (uint16_t d : {kLeft, kLeft, kDown, kDown, uint16_t(kDown | kLeft)}) Frame(0, 0, d);
  Frame(0, 0, kDown | kLeft, Wp(1) | Mp(1));
  Hold(30);
  Mark("teleport");
  for (int i = 0; i < 120 && B().work.routine1 == 6; ++i) Frame(0);
  // Side 1's slide, then its dive from a jump.
  Place(150);
  Frame(0, 0, kDown, Sk(1));
  Hold(8, 0, kDown);
  Mark("slide");
  Place(150);
  Frame(0, 0, kUp);
  for (int i = 0; i < 40 && B().work.y_int() < 100; ++i) Frame(0);
  Frame(0, 0, kDown, Sp(1));
  Hold(4);
  Mark("dive");
  // Side 0's circle begun into a kick (no jump on up), the punch within the
  // kick's cancel window: the command throw.
  Place(110);
  Hold(60);
  Frame(kRight);
  Frame(kUp, Mk());
  Frame(kLeft);
  Frame(kDown);
  Frame(0, Wp());
  Hold(14);
  Mark("command throw");
  // A hold (medium punch toward, a little apart), side 0 mashing.
  Place(90);
  Hold(60);
  Frame(kRight, Mp());
  for (int i = 0; i < 40; ++i) Frame(kRight, i % 2 == 0 ? Wk() : Wp());
  Mark("hold");
  for (int i = 0; i < 240 && A().work.routine1 == 5; ++i) Frame(0);
  // The punch pair drifting toward, then DAMSON's kick pair.
  Place(150);
  Frame(0, Wp() | Mp());
  Hold(30, kRight);
  Mark("punch pair");
  for (int i = 0; i < 80 && A().work.routine1 == 6; ++i) Frame(0);
  Frame(0, Wk() | Mk());
  Hold(20, kLeft);
  Mark("kick pair");
}

// Two character 7s of different versions: both fire, both burst.
void Steps77() {
  Place(200);
  for (int i = 0; i < 3; ++i) {
    const uint16_t d0[3] = {kDown, kDown | kRight, kRight}, d1[3] = {kDown, kDown | kLeft, kLeft};
    Frame(d0[i], 0, d1[i]);
  }
  Frame(kRight, Wp(), kLeft, Sp(1));
  for (int i = 0; i < 60 && !(A().shot.get() != nullptr && B().shot.get() != nullptr); ++i) Frame(0);
  Mark("shots");
  for (int i = 0; i < 120 && (A().shot.get() != nullptr || B().shot.get() != nullptr); ++i) Frame(0);
  Mark("clash");
  // Far apart: two bursts that meet cancel each other in every frame and
  // never close.
  Place(260);
  const uint16_t d0[5] = {kLeft, kDown | kLeft, kDown, kDown | kRight, kRight};
  const uint16_t d1[5] = {kRight, kDown | kRight, kDown, kDown | kLeft, kLeft};
  for (int i = 0; i < 5; ++i) Frame(d0[i], 0, d1[i]);
  Frame(kRight, Mp(), kLeft, Mp(1));
  Hold(14);
  Mark("bursts");
  for (int i = 0; i < 120 && (A().work.routine1 == 6 || B().work.routine1 == 6); ++i) Frame(0);
  // Side 1's slide.
  Place(120);
  Frame(0, 0, kDown, Sk(1));
  Hold(10, 0, kDown);
  Mark("slide");
}

// Characters 8 (side 0) and 9 (side 1): side 1's upper and lower shots,
// rising punch and leaping kick (its toward is left); side 0's flying
// punch, skimming kick, head stomp with the dive punch held, throw and
// slide.
void Steps89() {
  Place(200);
  Command1({kDown, kDown | kLeft, kLeft}, Wp(1));
  Hold(16);
  Mark("shot");
  for (int i = 0; i < 120 && B().shot.get() != nullptr; ++i) Frame(0);
  Place(200);
  Command1({kDown, kDown | kLeft, kLeft}, Mk(1));
  Hold(16);
  Mark("low shot");
  for (int i = 0; i < 120 && (B().shot.get() != nullptr || B().work.routine1 == 6); ++i) Frame(0);
  Place(90);
  Command1({kLeft, kDown, kDown | kLeft}, Sp(1));
  Hold(8);
  Mark("rising punch");
  for (int i = 0; i < 120 && !Settled(B()); ++i) Frame(0);
  // The leaping kick's button comes with toward + up, before up jumps.
  Place(150);
  for (uint16_t d : {kDown, kDown, kLeft, kLeft}) Frame(0, 0, d);
  Frame(0, 0, kLeft | kUp, Mk(1));
  Hold(14);
  Mark("leaping kick");
  for (int i = 0; i < 120 && !Settled(B()); ++i) Frame(0);
  // Side 0 charges away (left), lets go, pushes toward with the button.
  Place(160);
  Hold(62, kLeft);
  Frame(0);
  Frame(kRight, Sp());
  Hold(34);
  Mark("flying punch");
  for (int i = 0; i < 200 && !Settled(A()); ++i) Frame(0);
  Place(160);
  Hold(110, kLeft);
  Frame(0);
  Frame(kRight, Mk());
  Hold(8);
  Mark("skimming kick");
  for (int i = 0; i < 120 && !Settled(A()); ++i) Frame(0);
  // The stomp, a punch held for the dive punch after the contact.
  Place(70);
  Hold(62, kDown);
  Frame(0);
  Frame(kUp, Sk());
  for (int i = 0; i < 60 && A().work.routine2 < 5; ++i) Frame(0);
  Mark("stomp");
  for (int i = 0; i < 60 && A().work.routine1 == 6 && A().work.routine3 < 2; ++i) Frame(Mp());
  Hold(6, Mp());
  Mark("dive punch");
  for (int i = 0; i < 200 && !Settled(A()); ++i) Frame(0);
  Place(30);
  Hold(60);
  Frame(kRight, Sp());
  Hold(8);
  Mark("throw");
  for (int i = 0; i < 120 && !Settled(A()); ++i) Frame(0);
  Place(120);
  Frame(kDown, Sk());
  Hold(10, kDown);
  Mark("slide");
  for (int i = 0; i < 120 && A().work.routine1 == 5; ++i) Frame(kDown);
}

// Character 10 (side 0, facing +x) against character 11 (side 1, facing
// -x): 10's punch and kick rushes, power punch and throw; 11's bounding
// rush, dive attack (its edge leap, cling, dive and kick), back hop (the
// version's command) and throw.
void Steps1011() {
  const uint16_t punches = uint16_t(Wp() | Mp() | Sp());
  Place(30);
  Hold(60);
  Frame(kRight, Mp());
  Hold(2);
  for (int i = 0; i < 60 && A().work.routine1 == 5; ++i) {
    Frame(0, i % 2 == 0 ? Wk() : 0);
    if (i == 20) Mark("c10 throw");
  }
  for (int i = 0; i < 300 && A().work.routine1 == 5; ++i) Frame(0);
  Place(220);
  Hold(72, kLeft);
  Frame(0);
  Frame(kRight, Sp());
  Hold(16);
  Mark("c10 punch rush");
  for (int i = 0; i < 80 && A().work.routine1 == 6; ++i) Frame(0);
  Place(220);
  Hold(42, kLeft);
  Frame(0);
  Frame(kRight, Mk());
  Hold(10);
  Mark("c10 kick rush");
  for (int i = 0; i < 80 && A().work.routine1 == 6; ++i) Frame(0);
  Place(150);
  Frame(punches, punches);
  Hold(130, punches);
  Frame(0);
  Hold(14);
  Mark("c10 power punch");
  for (int i = 0; i < 80 && A().work.routine1 == 6; ++i) Frame(0);
  // Side 1: the strong bounding rush.
  Place(220);
  Hold(85, 0, kRight);
  Frame(0);
  Frame(0, 0, kLeft, StrongPunch(1));
  Hold(12);
  Mark("c11 bounding rush");
  for (int i = 0; i < 120 && B().work.routine1 == 6; ++i) Frame(0);
  // The dive attack: down charged, up and a kick; the edge leap, the cling,
  // the dive, and a punch past its apex for the dive kick.
  Place(160);
  Hold(65, 0, kDown);
  Frame(0);
  Frame(0, 0, kUp, PadFor(1, 0x20));
  for (int i = 0; i < 120 && !(B().work.routine1 == 6 && B().work.routine2 == 0 && B().work.routine3 == 3); ++i) Frame(0);
  Mark("c11 cling");
  for (int i = 0; i < 120 && !(B().work.routine2 == 1 && B().work.vy < 0); ++i) Frame(0);
  Mark("c11 dive");
  Frame(0, 0, 0, PadFor(1, 0x80));
  Hold(6);
  Mark("c11 dive kick");
  for (int i = 0; i < 200 && B().work.routine1 == 6; ++i) Frame(0);
  // The back hop: ASPEN's away tapped twice, DAMSON's two punches.
  Place(120);
  if (B().work.version == int8_t(kVersionAspen)) {
    Frame(0, 0, kRight);
    Hold(3);
    Frame(0, 0, kRight);
  } else {
    Frame(0, 0, 0, uint16_t(PadFor(1, 0x80) | StrongPunch(1)));
  }
  Hold(16);
  Mark("c11 back hop");
  for (int i = 0; i < 120 && B().work.routine1 == 6; ++i) Frame(0);
  Place(30);
  Hold(60);
  Frame(0, 0, kLeft, StrongPunch(1));
  Hold(14);
  Mark("c11 throw");
  for (int i = 0; i < 120 && B().work.routine1 == 5; ++i) Frame(0);
}

// NORMAL 10 and 11 (or 8 and 9): they walk and guard, their attacks start
// nothing.
void StepsNormal1011() {
  Place(100);
  Frame(0, Sp(), 0, StrongPunch(1));
  Hold(10, kRight, kLeft);
  Mark("normal walk");
  Place(60);
  Frame(kLeft, 0, 0, PadFor(1, 0x20));
  Hold(8, kLeft);
  Mark("normal guard");
}

// The round's script by its characters.
void RoundSteps(const Round& r) {
  if (r.character[0] == 8 && r.character[1] == 9 && r.version[0] == kVersionNormal && r.version[1] == kVersionNormal) return StepsNormal1011();
  if (r.character[0] == 8 && r.character[1] == 9) return Steps89();
  if (r.character[0] == 10 && r.character[1] == 11 && r.version[0] == kVersionNormal) return StepsNormal1011();
  if (r.character[0] == 10 && r.character[1] == 11) return Steps1011();
  if (r.character[0] == 6 && r.character[1] == 7) return Steps67();
  if (r.character[0] == 7 && r.character[1] == 7) return Steps77();
  Steps();
}

// Character 6's arrival after the match, the final battle's ending as the
// ending flow would set it.
void Arrival() {
  if (A().character != 6) return;
  for (int i = 0; i < 300 && A().work.owner.get() == nullptr; ++i) Frame(0);
  if (!g_busy && A().work.owner.get() != nullptr) std::printf("arrival %u\n", Now());
  EndingBegins(0);
  Hold(20);
  Mark("arrival");
}

// Character 2's script for side 1 (facing -x: away is right; its buttons
// by its own table): a charge rush, the rapid punches switching from weak
// to strong, the hold throw with both mashing.
void C2Steps() {
  ChargeRush(1, 64, 60);
  Mark("c2 rush");
  Place(60);
  for (int i = 0; i < 4; ++i) {
    Frame(0, 0, 0, kWeakPunch);
    Frame(0);
  }
  for (int i = 0; i < 20 && B().work.routine1 != 0; ++i) Frame(0);
  Frame(0, 0, 0, kWeakPunch);
  for (const uint16_t b : {kWeakPunch, StrongPunch(1), StrongPunch(1)}) {
    Hold(3);
    Frame(0, 0, 0, b);
  }
  Hold(4);
  Mark("c2 rapid");
  for (int i = 0; i < 60 && B().work.routine1 == 6; ++i) Frame(0);
  HoldThrow(1, 200, 16, "c2 hold");
  Hold(30);
}

// NORMAL characters 1 (side 0) and 2 (side 1, facing -x): each charge
// rush into the other, rebounding off the hit; the presses into the rapid
// punches (eight weak, ten weak), switched to stronger ones; the hold
// throws with both mashing, character 2's letting go into its landing.
void NormalSteps() {
  ChargeRush(0, 64, 70);
  Mark("n1 rush");
  Place(60);
  PressInto(0, kWeakPunch, 26, 9);
  for (int i = 0; i < 30 && A().work.routine2 == 0; ++i) Frame(0);
  Presses(0, {MediumPunch(0), kStrongPunch});
  Hold(4);
  Mark("n1 rapid");
  for (int i = 0; i < 80 && A().work.routine1 == 5; ++i) Frame(0);
  HoldThrow(0, 200, 10, "n1 hold");
  Hold(20);
  ChargeRush(1, 74, 60);
  Mark("n2 rush");
  Place(60);
  PressInto(1, kWeakPunch, 31, 11);
  for (int i = 0; i < 30 && B().work.routine2 == 0; ++i) Frame(0);
  Presses(1, {StrongPunch(1)});
  Hold(4);
  Mark("n2 rapid");
  for (int i = 0; i < 80 && B().work.routine1 == 5; ++i) Frame(0);
  HoldThrow(1, 240, 16, "n2 hold");
  Hold(30);
}

// Side 1 wins the match's last round of the final battle: once its victory
// has begun the ending begins, whose fight frame runs the arrival up to
// it.
void C2Finish() {
  Place(44);
  game_state.final_stage = 1;
  B().round_wins = 1;
  A().vitality = A().vitality_shown = 2;
  Frame(0, 0, 0, kWeakPunch);
  Hold(20);
  Mark("c2 knock out");
  // The ending begins once the victory's pose runs (the round-over state's
  // step 4).
  for (int i = 0; i < 600 && !(B().work.routine1 == 8 && B().work.routine2 >= 4); ++i) Frame(0);
  EndingBegins(1);
  for (int i = 0; i < 400 && B().work.routine3 < 4; ++i) Frame(0);
  Hold(10);
  Mark("c2 arrival");
  EndingEnds();
  game_state.final_stage = 0;
}

void Finish() {
  Place(44);
  B().vitality = B().vitality_shown = 2;
  // The knock-out is character 10's second win: its pose throws its pieces
  // 13 times in 16.
  if (A().character == 10) A().round_wins = 1;
  if (A().character == 6) {
    A().round_wins = 1;  // the knock-out is the match's second win
    game_state.final_stage = 1;
    ending_phase = 2;
  }
  Frame(0, kWeakPunch);
  Hold(20);
  Mark("knock out");
  for (int i = 0; i < 600 && (A().pose_done == 0 || B().pose_done == 0); ++i) Frame(0);
  Hold(20);
  Mark("victory");
  Arrival();
  EndingEnds();
  game_state.final_stage = 0;
}


Round g_pair = {{0, 4}, {kVersionDamson, kVersionNormal}};
bool ThreeAndFive(const Round& r) { return r.character[0] == 3 && r.character[1] == 5; }

// ms0:/FIGHTERS.TXT names the rounds, one a line "round C0 V0 C1 V1" (each
// side's character 0-11 and version 0-2); without it, DAMSON character 0
// against NORMAL character 4.
std::vector<Round> Rounds() {
  std::vector<Round> rounds;
  std::string text;
  if (moduledriver::ReadStickFile("ms0:/FIGHTERS.TXT", text)) {
    moduledriver::ForEachLine(text, [&](const std::string& line) {
      std::istringstream in(line);
      std::string word;
      Round r{};
      if (in >> word && word == "round" && in >> r.character[0] >> r.version[0] >> r.character[1] >> r.version[1] &&
          r.character[0] >= 0 && r.character[0] < 12 && r.character[1] >= 0 && r.character[1] < 12) {
        r.c1 = in >> word && word == "c1";
        r.n12 = word == "n12";
        rounds.push_back(r);
      }
    });
  }
  if (rounds.empty()) rounds.push_back(g_pair);
  return rounds;
}

// The benchmark's round of characters 1 and 2: NORMAL's scripts when the
// pair set is NORMAL character 1 against NORMAL character 2, else DAMSON
// character 1 against ASPEN character 2.
Round BusyOneAndTwo() {
  const bool normal = g_pair.character[0] == 1 && g_pair.character[1] == 2 && g_pair.version[0] == kVersionNormal &&
                      g_pair.version[1] == kVersionNormal;
  if (normal) return {{1, 2}, {kVersionNormal, kVersionNormal}, false, true};
  return {{1, 2}, {kVersionDamson, kVersionAspen}, true};
}

void RoundStart(const Round& r, int n) {
  damsontest::RoundSetUp(0, 4);
  game_state.time_limit_on = 0;
  game_state.sides_playing = 3;
  for (int side = 0; side < 2; ++side) {
    version_selection[side] = r.version[side];
    player_works[side].character = uint8_t(r.character[side]);
    player_works[side].human = 1;
  }
  damsontest::StepToTheFight();
  if (!g_busy) std::printf("round %d %d %u %d %u\n", n, r.character[0], r.version[0], r.character[1], r.version[1]);
  Hold(40);
  Mark("start");
}

[[noreturn]] void FightersTask() {
  fighter_routine_table.entries[1] = fgt_c1_own_init_v;
  fighter_routine_table.entries[3] = fgt_c3_own_init_v;
  fighter_routine_table.entries[5] = fgt_c5_own_init_v;
  fighter_routine_table.entries[2] = fgt_c2_own_init_v;
  fighter_routine_table.entries[6] = fgt_c6_own_init_v;
  fighter_routine_table.entries[7] = fgt_c7_own_init_v;
  const std::vector<Round> rounds = g_busy && g_busy_c1 ? std::vector<Round>{BusyOneAndTwo()} : Rounds();
  RoundStart(rounds[0], 0);
  if (g_busy) {
    // The effect pool busy: all but 16 works taken by still works.
    for (int i = 0; i < kEffectWorks - 16; ++i) {
      if (WorkRecord* e = eff_alloc()) {
        e->active = 1;
        e->routine_no = kStillEffect;
      }
    }
    for (;;) {
      if (rounds[0].n12) {
        NormalSteps();
      } else if (rounds[0].c1) {
        C1Steps();
        C2Steps();
      } else if (ThreeAndFive(rounds[0])) {
        Steps35();
      } else {
        RoundSteps(rounds[0]);
      }
      for (PlayerWork& p : player_works) p.vitality = p.vitality_shown = 144;
    }
  }
  for (size_t n = 0; n < rounds.size(); ++n) {
    if (n != 0) RoundStart(rounds[n], int(n));
    const Round& r = rounds[n];
    if (ThreeAndFive(r)) {
      Steps35();
      if (r.version[0] == kVersionNormal) EndingSteps();
      else Finish();
      continue;
    }
    if (r.c1 || r.n12) {
      if (r.n12) {
        NormalSteps();
      } else {
        C1Steps();
        C2Steps();
      }
      C2Finish();
    } else {
      RoundSteps(r);
      Finish();
    }
  }
  std::printf("fighters done %u\n", Now());
  std::fflush(stdout);
  for (;;) Frame(0);
}

void Pads() { damsontest::PadsFrom(g_held, g_pressed); }

}  // namespace

void damson_fighters_busy(bool busy, bool c1) {
  g_busy = busy;
  g_busy_c1 = c1;
}

void damson_fighters_pair(int character0, unsigned version0, int character1, unsigned version1) {
  g_pair = {{character0, character1}, {version0, version1}};
}

int damson_fighters_main(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, [] { FightersTask(); }, Pads);
}
