/*
 * Plays the helicopter's pickup and drop-off as tables of timed actions run by one stepper. Each
 * step counts a timer down and, at zero, runs the current phase's action, which sets the next
 * timer and normally moves the phase on. A figure with its own timer and phases is released
 * partway, jumps out, lands and walks, and finally hands over to the player. The start functions
 * must run before the first step, and stepping has to stop once the ended flag is 1: the phase is
 * then past the table and the next step would halt.
 */
#include "titles/kauri/players/helicopter.h"

#include "portlayer/port_screen.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/data/helicopter_layout.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/sound.h"

uint8_t kauri_heli_pickup_ended = 0;
uint8_t kauri_heli_drop_ended = 0;

namespace {

using namespace kheli;
namespace heli = kauri_heli;

KauriObject Heli() { return KauriObject{kRecord}; }
KauriObject Figure() { return KauriObject{kFigure}; }

// The sprite ranges the drop-off moves the ground targets' pairs between.
constexpr uint32_t kTargetsLow = 0xFE30, kTargetsHigh = 0xFEAC, kTargetBytes = 128;
constexpr uint32_t kFigureClear = 0xFE3C, kFigureClearBytes = 16;

// Forward, a byte at a time: the two ranges share 4 bytes, and this is the
// order whose result the sequence keeps.
void CopyForward(uint32_t to, uint32_t from, uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) arcade_byte(to + k) = arcade_byte(from + k);
}
void Clear(uint32_t at, uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) arcade_byte(at + k) = 0;
}

// ---- The record's values ---------------------------------------------------------------

uint32_t Y24() {
  const KauriObject h = Heli();
  return uint32_t(h[kY]) << 16 | uint32_t(h[kY + 1]) << 8 | h[kY + 2];
}
void SetY24(uint32_t y) {
  const KauriObject h = Heli();
  h[kY] = uint8_t(y >> 16);
  h[kY + 1] = uint8_t(y >> 8);
  h[kY + 2] = uint8_t(y);
}
void MoveY(int32_t pixels) { SetY24(uint32_t(int32_t(Y24()) + 256 * pixels) & 0xFFFFFF); }
void SetTimer(uint16_t t) { Heli().SetWord(kTimer, t); }

// The speed is added as an unsigned value, so it must not fall below zero. From 0x0100 with a
// change of -4 every fourth frame, the 255 moving frames of the first phase bring it down to 4 or
// 0.
void Movement() {
  const KauriObject h = Heli();
  if ((arcade_byte(kram::kFrameCounter) & 3) == 0 && h[kSteps] != 0) {
    --h[kSteps];
    h.SetWord(kSpeed, uint16_t(h.Word(kSpeed) + h.Word(kChange)));
  }
  SetY24((Y24() + h.Word(kSpeed)) & 0xFFFFFF);
}

// ---- The actions -----------------------------------------------------------------------

enum class Act { kDescend, kDescendSilently, kDescendRelease, kPause, kClimb, kLiftOff, kSoundLiftOff, kBoard,
                 kWaitMap, kEnd };
struct Action {
  Act act;
  uint16_t n;  // the pause's frames
};
// Step moves the record only during the first and last rows, so kEnd has to stay last, with a
// lift-off before it to set the speed. Descents and climbs must also balance, keeping the picture
// between 0 and 2.
constexpr Action kPickup[kPickupPhases] = {
    {Act::kDescend, 0}, {Act::kDescendSilently, 0}, {Act::kPause, 1}, {Act::kBoard, 0}, {Act::kClimb, 0},
    {Act::kSoundLiftOff, 0}, {Act::kWaitMap, 0}, {Act::kDescendRelease, 0}, {Act::kPause, 1}, {Act::kPause, 16},
    {Act::kClimb, 0}, {Act::kLiftOff, 0}, {Act::kEnd, 0}};
constexpr Action kDrop[kDropPhases] = {{Act::kDescend, 0}, {Act::kDescendRelease, 0}, {Act::kPause, 1},
                                       {Act::kPause, 16},  {Act::kClimb, 0},          {Act::kLiftOff, 0},
                                       {Act::kEnd, 0}};

void Descend(bool sound) {
  if (sound) post_sound_command(16);
  // Each descent goes with the next picture and 24 pixels down, which the climb and the lift-off
  // undo one at a time.
  ++Heli()[kPicture];
  MoveY(-24);
  SetTimer(24);
}

void LiftOff() {
  const KauriObject h = Heli();
  --h[kPicture];
  MoveY(24);
  h.SetWord(kSpeed, 0);
  // At 17 more every fourth frame, the 127 moving frames of the last phase end at about two pixels
  // a frame.
  h.SetWord(kChange, 17);
  h[kSteps] = 128;
  SetTimer(128);
}

void End(uint8_t& ended) {
  ended = 1;
  Heli()[kState] = 0;
  // The rotor's entries first: the step draws nothing more once the
  // sequence has ended, and they lie outside the range put back.
  for (uint32_t k = 0; k < uint32_t(heli::kRotorEntries); ++k) kauri_sprite_hide(kRotorSprites + 4 * k);
  CopyForward(kTargetsLow, kTargetsHigh, kTargetBytes);
  Clear(kTargetsHigh, kTargetBytes);
  kauri_clear_sound();
}

// The phase's action; false when the phase stays to be tried again.
bool Run(const Action& a, uint8_t& ended) {
  const KauriObject h = Heli();
  switch (a.act) {
    case Act::kDescend: Descend(true); return true;
    case Act::kDescendSilently: Descend(false); return true;
    case Act::kDescendRelease: {
      ++h[kPicture];
      MoveY(-24);
      const KauriObject f = Figure();
      // The figure's first phase gets the same 24 frames as the helicopter's pause, during which
      // it is drawn at the helicopter.
      f[kobj::kState] = kobj::kActive;
      f[kobj::kSub] = 0;
      f[kobj::kTimer] = 24;
      SetTimer(24);
      return true;
    }
    case Act::kPause: SetTimer(a.n); return true;
    case Act::kClimb:
      post_sound_command(17);
      --h[kPicture];
      MoveY(24);
      SetTimer(16);
      return true;
    case Act::kSoundLiftOff: post_sound_command(18); LiftOff(); return true;
    case Act::kLiftOff: LiftOff(); return true;
    case Act::kBoard:
      // Boarding waits until the player's state is kParked, then takes the player and its three
      // sprites off the screen. kWaitMap later needs kBoarding to be 2; the 1 set here isn't
      // enough.
      if (arcade_byte(kplayer::kState) == kobj::kParked) {
        arcade_byte(kplayer::kState) = 0;
        for (uint32_t k = 0; k < 3; ++k) kauri_sprite_hide(kplayer::kSprites + 4 * k);
        arcade_byte(kBoarding) = 1;
        SetTimer(16);
        return true;
      }
      SetTimer(7);
      return false;
    case Act::kWaitMap:
      if (arcade_byte(kBoarding) == 2) {
        Descend(true);
        return true;
      }
      SetTimer(7);
      return false;
    case Act::kEnd: End(ended); return true;
  }
  return true;
}

// ---- The pictures ----------------------------------------------------------------------

uint8_t Picture() {
  const uint8_t p = Heli()[kPicture];
  if (p > 2) kauri_halt("kauri_heli_step", "no body picture", p);
  return p;
}

void Rotor() {
  const KauriObject h = Heli();
  // Frames can use fewer entries than there are, so all are hidden before drawing.
  for (uint32_t k = 0; k < uint32_t(heli::kRotorEntries); ++k) kauri_sprite_hide(kRotorSprites + 4 * k);
  if (h[kState] == 0) return;
  h[kRotorFrame] = uint8_t((h[kRotorFrame] + 1) % heli::kRotorFrames);
  const uint16_t top = uint16_t((h[kY] << 8 | h[kY + 1]) - 10);
  h.SetWord(kRotorY, top);
  const heli::RotorFrame& f = kauri::kRotorFrameTable[Picture()][h[kRotorFrame]];
  uint32_t spr = kRotorSprites;
  uint8_t x = h[kX];
  uint16_t y = uint16_t((h[kRotorY] & 1) << 8 | h[kRotorY + 1]);
  int32_t k = 0;
  // Each row gives a count and offsets from the end of the previous row, not from the helicopter.
  // y is kept to 9 bits, with the ninth added to the attribute: 5 with an offset of -8 becomes
  // 509, written as 253 with attribute + 1.
  for (const auto& row : f.rows) {
    if (row[0] == 0) break;
    x = uint8_t(x + row[1]);
    y = uint16_t((y + int8_t(row[2])) & 511);
    for (int32_t n = 0; n < row[0] && k < heli::kRotorEntries; ++n, ++k, spr += 4) {
      kauri_sprite_write(spr, f.tiles[k][0], uint8_t(f.tiles[k][1] + (y >> 8)), uint8_t(x + 16 * n), uint8_t(y));
    }
    x = uint8_t(x + 16 * row[0]);
  }
  kauri_animate_targets();
}

void Draw() {
  const uint8_t* body = heli::kBodyPictures[Picture()];
  // The inner call draws the first pattern and returns the pointer from which the outer one draws
  // the second.
  kauri_put_pattern(kauri_put_pattern(body));
  Rotor();
}

void Step(const Action* table, int32_t phases, uint8_t& ended) {
  // The figure goes first because its step leaves kauri_cur and kauri_spr on the figure; the lines
  // below put them back for the body.
  kauri_heli_figure_step();
  kauri_cur = kRecord;
  kauri_spr = kBodySprites;
  ended = 0;
  const KauriObject h = Heli();
  const uint16_t timer = uint16_t(h.Word(kTimer) - 1);
  SetTimer(timer);
  const uint8_t phase = h[kPhase];
  if (phase >= phases) kauri_halt("kauri_heli_step", "no phase", phase);
  if (timer != 0) {
    if (phase == 0 || phase == phases - 1) Movement();
  } else if (Run(table[phase], ended)) {
    ++h[kPhase];
  }
  // Drawing after the end would bring back the rotor sprites that End has just hidden.
  if (ended == 0) Draw();
}

// ---- The figure ------------------------------------------------------------------------

constexpr uint8_t kFigureTimers[4] = {24, 40, 64, 64};
// Read from the last entry to the first as the timer falls, in 256ths of a pixel: the jump rises
// at 128 and 64, then drops at -80, -144 and -224. Over 39 frames it ends about 7 pixels lower and
// 18 to the right.
constexpr int16_t kJumpSteps[5] = {-224, -144, -80, 64, 128};
constexpr uint8_t kFigureWalk[4][2] = {{160, 64}, {176, 64}, {176, 64}, {192, 64}};

}  // namespace

void kauri_heli_pickup_start() {
  kauri_cur = kRecord;
  kauri_spr = kBodySprites;
  const KauriObject h = Heli();
  h[kState] = kobj::kActive;
  h[kX] = 128;
  SetY24(48 << 8);
  h.SetWord(kSpeed, 0x0100);
  h.SetWord(kChange, 0xFFFC);
  h[kSteps] = 128;
  h[kPicture] = 0;
  h[kPhase] = 0;
  // Gives 255 frames of movement before the first action of the table.
  SetTimer(256);
  const KauriObject f = Figure();
  f[kobj::kState] = 0;
  f[kobj::kSub] = 0;
  f[kobj::kTimer] = 0;
}

void kauri_heli_drop_start() {
  screen_fade(32);
  post_sound_command(15);
  CopyForward(kTargetsHigh, kTargetsLow, kTargetBytes);
  // This range lies inside the one just copied, so clearing it any earlier would lose those
  // entries from the copy.
  Clear(kFigureClear, kFigureClearBytes);
  kauri_heli_pickup_start();
}

void kauri_heli_pickup_step() { Step(kPickup, kPickupPhases, kauri_heli_pickup_ended); }
void kauri_heli_drop_step() { Step(kDrop, kDropPhases, kauri_heli_drop_ended); }

void kauri_heli_figure_step() {
  kauri_cur = kFigure;
  kauri_spr = kFigureSprites;
  const KauriObject f = Figure();
  if (f[kobj::kState] == 0) return;
  if (--f[kobj::kTimer] == 0) {
    // The phase is raised before the timer table is read, so entry 0 isn't used here; the release
    // sets those 24 frames itself.
    const uint8_t phase = ++f[kobj::kSub];
    if (phase >= 4) {
      f[kobj::kState] = 0;
      for (uint32_t k = 0; k < 3; ++k) kauri_sprite_hide(kFigureSprites + 4 * k);
      kauri_player_reset();
      return;
    }
    f[kobj::kTimer] = kFigureTimers[phase];
    return;
  }
  const uint8_t t = f[kobj::kTimer];
  switch (f[kobj::kSub]) {
    case 0: {
      const KauriObject h = Heli();
      f[kobj::kX] = uint8_t(h[kX] + 16);
      f[kobj::kY] = uint8_t(h[kY + 1] - 14);
      kauri_put_sprite(heli::kInsideTile);
      break;
    }
    case 1: {
      const uint32_t k = (t / 8) % 8;
      // The 40-frame timer gives k from 4 down to 0. A longer one would run past the five
      // pictures, hence the halt.
      if (k >= 5) kauri_halt("kauri_heli_figure_step", "no jump picture", k);
      f[kobj::kLayout] = heli::kJumpPictures[k][0];
      f.SetWord(kobj::kX, uint16_t(f.Word(kobj::kX) + 120));
      f.SetWord(kobj::kY, uint16_t(f.Word(kobj::kY) + uint16_t(kJumpSteps[k])));
      kauri_draw_figure(heli::kJumpPictures[k], 0);
      break;
    }
    case 2: {
      const uint8_t* p = heli::kLandingPictures[(t / 16) % 4];
      f[kobj::kLayout] = p[0];
      kauri_draw_figure(p, heli::kLandingAttribute);
      break;
    }
    default: {
      const uint8_t* w = kFigureWalk[(t / 16) % 4];
      f[kobj::kDirection] = w[0];
      f[kobj::kFacing] = w[1];
      kauri_player_step_vector();
      // The candidate position is taken over without a ground test, so nothing can stop this walk.
      f.SetWord(kobj::kX, f.Word(kobj::kCandX));
      f.SetWord(kobj::kY, f.Word(kobj::kCandY));
      kauri_player_walk_frame();
      break;
    }
  }
}

void ResetKauriHelicopterForTests() {
  kauri_heli_pickup_ended = 0;
  kauri_heli_drop_ended = 0;
}
