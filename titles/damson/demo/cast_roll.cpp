/*
 * Presents twelve characters in turn, each playing a short script toward a breakable prop, and
 * then types out a closing line letter by letter. cast_roll_run picks the phase by flow_sub; in
 * the presenting phase attract_loop goes by flow_sub2 through cast_next, cast_present and
 * cast_advance. What is seen on screen are effect works, routines 80 to 84, each stepping by its
 * own routine0. They report back through stage_state.scene_state: the shown name writes 1 and the
 * finished pose 255. ending_data_load has to run before the first performer is spawned.
 */
#include "titles/damson/demo/cast_roll.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/staff_roll.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/flying_effects.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

CastRoll cast_roll;
const uint8_t kCastOrder[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

namespace {

using eff::Anim;
using eff::Current;
using eff::Step;

constexpr uint8_t kPerformer = 80, kThrown = 81, kPlate = 83, kMarker = 84;
constexpr uint8_t kSparkRoutine = 32;
constexpr int16_t kGround = 40;
constexpr uint16_t kLandSound = 47;

// ---- Frames ----------------------------------------------------------------------------------------

// The performers' frames, ours: placeholder shapes of the effects' bank
// (pattern 2 x shape), an attack box on the strike that reaches the prop
// from wherever the performer strikes.
constexpr int kRecord = 24;
enum List : int { kIdle, kStrike, kPoseA, kPoseB, kThrow, kLists };
constexpr int kListFrames = 4;
struct Frames {
  uint8_t r[kLists][kListFrames][kRecord];
};
// Packs one 24-byte record, little-endian, in the layout cast_anim_set and cast_anim_step read:
// timer, attribute, pattern and jump as 16-bit words. The jump counts records, not bytes, and
// matters only where the attribute is negative. attack is a row number in kAttackBoxes, 0 being
// the empty box.
constexpr void Put(uint8_t* f, uint16_t timer, int16_t attr, uint16_t pattern, int16_t jump, uint8_t attack = 0) {
  f[0] = uint8_t(timer), f[1] = uint8_t(timer >> 8);
  f[2] = uint8_t(attr), f[3] = uint8_t(uint16_t(attr) >> 8);
  f[4] = uint8_t(pattern), f[5] = uint8_t(pattern >> 8);
  f[6] = uint8_t(jump), f[7] = uint8_t(uint16_t(jump) >> 8);
  f[kFrameAttack] = attack;
}
constexpr uint16_t P(Anim a) { return uint16_t(2 * int(a)); }
constexpr Frames MakeFrames() {
  Frames t{};
  Put(t.r[kIdle][0], 20, 0, P(Anim::kPlain), 0);
  Put(t.r[kIdle][1], 20, -1, P(Anim::kSign0), -1);
  Put(t.r[kStrike][0], 8, 0, P(Anim::kPlain), 0);
  Put(t.r[kStrike][1], 6, 1, P(Anim::kToken), 0, 1);
  Put(t.r[kStrike][2], 10, 0, P(Anim::kPlain), 0);
  // -0x7F01 is 0x80FF as 16 bits: negative, so the scripts' kAttrNegative sees the strike as over,
  // and with a jump of 0 the record repeats itself. It is reached after 8 + 6 + 10 = 24 animation
  // steps.
  Put(t.r[kStrike][3], 1, -0x7F01, P(Anim::kPlain), 0);
  // The poses end well after the name has shown (the roll waits for the
  // name, then for the pose's end).
  Put(t.r[kPoseA][0], 30, 0, P(Anim::kSign1), 0);
  Put(t.r[kPoseA][1], 30, 0, P(Anim::kSign0), 0);
  // -0x100 is 0xFF00, negative but with a low byte of 0, so PoseEnd takes it as the end without a
  // code to say.
  Put(t.r[kPoseA][2], 30, -0x100, P(Anim::kSign1), 0);
  Put(t.r[kPoseB][0], 30, 0, P(Anim::kRestartSign), 0);
  Put(t.r[kPoseB][1], 30, 0, P(Anim::kSign1), 0);
  Put(t.r[kPoseB][2], 30, -0x100, P(Anim::kRestartSign), 0);
  Put(t.r[kThrow][0], 4, 0, P(Anim::kToken), 0, 1);
  Put(t.r[kThrow][1], 4, -1, P(Anim::kToken), -1, 1);
  return t;
}
constexpr Frames kFrames = MakeFrames();
// The strike's box: before the performer, wide and high enough to reach the
// prop at (288, 40) from the stage's width.
constexpr uint8_t kAttackBoxes[2][12] = {{}, {100, 0, 255, 120, 1, 1, 40, 0, 1, 0, 0, 0}};

const uint8_t* Rec(List l, int i = 0) { return kFrames.r[l][i]; }

// ---- The performance scripts ---------------------------------------------------------------------

enum Op : uint8_t { kWait, kAnim, kAttrLow0, kAttrMarked, kAttrNegative, kJump, kMove, kSound, kThrowObject, kDone };
// The numbers mean what the op makes of them: a jump takes vx, vy, ax and ay, a move takes vx and
// a frame count, the rest use a alone or nothing. Horizontal values are for a performer facing
// right and are mirrored when facing is 0.
struct ScriptStep {
  Op op;
  int16_t a, b, c, d;
};
using Script = ScriptStep[12];

constexpr ScriptStep W(int n) { return {kWait, int16_t(n), 0, 0, 0}; }
constexpr ScriptStep A(List l) { return {kAnim, int16_t(l), 0, 0, 0}; }
constexpr ScriptStep J(int vx, int vy, int ax, int ay) { return {kJump, int16_t(vx), int16_t(vy), int16_t(ax), int16_t(ay)}; }
constexpr ScriptStep M(int vx, int n) { return {kMove, int16_t(vx), int16_t(n), 0, 0}; }
constexpr ScriptStep S(int code) { return {kSound, int16_t(code), 0, 0, 0}; }
constexpr ScriptStep T(int kind) { return {kThrowObject, int16_t(kind), 0, 0, 0}; }
constexpr ScriptStep kNeg = {kAttrNegative, 0, 0, 0, 0};
constexpr ScriptStep kMarked = {kAttrMarked, 0, 0, 0, 0};
constexpr ScriptStep kLow0 = {kAttrLow0, 0, 0, 0, 0};
constexpr ScriptStep kEnd = {kDone, 0, 0, 0, 0};

// One script for each character number, twelve steps at most; the fourth fills all twelve with its
// kDone. Shorter ones leave zeroed steps behind kDone, which would read as kWait 0 but are not
// reached.
constexpr Script kScripts[12] = {
    {W(60), A(kStrike), kNeg, T(0), S(116), W(40), kEnd},
    {W(60), A(kIdle), M(288, 55), S(71), A(kStrike), kNeg, kEnd},
    {W(60), W(45), A(kIdle), M(576, 30), A(kStrike), kMarked, kEnd},
    {W(60), A(kIdle), kLow0, J(896, 1728, 5, 72), W(7), A(kStrike), J(384, 2304, 0, 96), S(45), kNeg,
     J(-1024, 1792, -5, 72), W(7), kEnd},
    {W(60), J(896, 1792, 5, 80), A(kStrike), J(2816, 2304, 128, 96), S(106), J(-1024, 1792, -5, 72), kEnd},
    {W(60), J(1056, 2560, 5, 112), S(38), A(kStrike), J(-1024, 1536, -5, 72), kEnd},
    {W(60), S(71), A(kIdle), M(384, 70), A(kStrike), kNeg, kEnd},
    {W(60), A(kStrike), J(0, 1536, 0, 48), W(7), kEnd},
    {W(60), A(kIdle), J(2304, 1024, 0, 192), A(kStrike), J(-1280, 2304, -5, 96), kEnd},
    {W(60), A(kStrike), kNeg, T(2), S(118), W(40), kEnd},
    {W(60), W(0), A(kStrike), M(2560, 20), kNeg, kEnd},
    {W(60), J(1280, 2048, 0, 256), S(39), A(kStrike), kNeg, kEnd},
};
constexpr int16_t kStart[12][2] = {{96, 40},  {120, 40}, {140, 40}, {80, 40},  {70, 40},  {96, 40},
                                   {110, 40}, {230, 40}, {60, 40},  {96, 40},  {100, 40}, {90, 40}};
constexpr int16_t kPlateX[12] = {40, 48, 40, 56, 40, 48, 40, 56, 40, 48, 40, 56};
// Character 10's wait before its rush.
constexpr uint8_t kRushDelays[32] = {4,  12, 8,  20, 16, 4, 24, 8,  12, 28, 4, 16, 20, 8, 12, 24,
                                     16, 4,  28, 8,  20, 12, 4, 16, 8,  24, 12, 4, 20, 16, 8, 28};

// Slots of routine_area. kLanded really marks that a jump or move step has begun: it is set on the
// step's first frame and cleared at its end, so that speeds and frame counts are loaded once and
// the next such step starts afresh.
enum : int { kPause = 0, kLanded = 3, kSaid = 4, kPoseOver = 5 };

void Say(WorkRecord* w, int code) { snd_request(w, code, 0); }

void Draw(WorkRecord* w) { obj_cull_draw(w); }

// One step of the performer's script; true when it moves on to the next.
bool ScriptStepRun(WorkRecord* w, const ScriptStep& s) {
  switch (s.op) {
    case kWait: {
      // Only character 10 with a wait of 0 draws a random delay, between 4 and 28 frames. The
      // script moves on at once and PerformerRun counts the pause, so W(60) keeps the next step
      // back for sixty frames.
      const int n = w->kind == 10 && s.a == 0 ? kRushDelays[rand8() & 31] : s.a;
      w->timer16 = uint16_t(n);
      w->routine_area[kPause] = 1;
      return true;
    }
    case kAnim:
      cast_anim_set(w, Rec(List(s.a)));
      return true;
    case kAttrLow0:
      return (w->frame_attr & 0xFF) == 0;
    case kAttrMarked:
      return (w->frame_attr & 0xFF) != 0;
    case kAttrNegative:
      return w->frame_attr < 0;
    case kJump:
      if (w->routine_area[kLanded] == 0) {
        w->routine_area[kLanded] = 1;
        w->vx = s.a, w->vy = s.b, w->ax = s.c, w->ay = s.d;
        if (w->facing == 0) w->vx = int16_t(-w->vx), w->ax = int16_t(-w->ax);
      }
      obj_move_accel_at(w);
      // cast_land_check works on the current effect, so the performer is made current before it.
      // It is asked only while vy is negative, so a rising performer still near the ground is not
      // taken for a landed one.
      set_cur_effect(w);
      if (w->vy < 0 && cast_land_check() != 0) {
        Say(w, kLandSound);
        w->routine_area[kLanded] = 0;
        return true;
      }
      return false;
    case kMove:
      if (w->routine_area[kLanded] == 0) {
        w->routine_area[kLanded] = 1;
        w->timer16 = uint16_t(s.b);
      }
      // x holds 16 fraction bits and the speed 8, hence the shift. M(288, 55) moves 288 / 256 =
      // 1.125 pixels a frame and about 62 in all.
      w->x += (w->facing != 0 ? s.a : -s.a) << 8;
      if (w->kind == 6 && (w->timer16 & 15) == 0) Say(w, 60);
      if (--w->timer16 == 0) {
        w->routine_area[kLanded] = 0;
        return true;
      }
      return false;
    case kSound:
      Say(w, s.a);
      return true;
    case kThrowObject:
      // The thrown object takes the performer's prop as its owner, which ThrownSetup uses to reach
      // the prop. If no work can be had, the script goes on without the object.
      if (WorkRecord* t = eff::Spawn(kThrown)) {
        t->kind = uint8_t(s.a);
        t->x = w->x;
        t->y = w->y;
        t->facing = w->facing;
        t->owner = w->owner;
      }
      return true;
    case kDone:
    default:
      w->routine0 = 2;
      w->routine1 = w->routine2 = 0;
      // False keeps PerformerRun from raising routine1, which must be 0 when PerformerPose starts,
      // or its first 45-frame pose is passed over.
      return false;
  }
}

// ---- Routine 80 ------------------------------------------------------------------------------------

void PerformerSetup() {
  WorkRecord* w = Current();
  const int c = w->kind % 12;
  w->sprite_bank = kEffBank;
  w->routine0 = 1;
  w->routine1 = 0;
  eff::PlaceAt(w, kStart[c][0], kStart[c][1]);
  w->facing = 1;
  w->layer = uint8_t(c == 11 ? 6 : 7);
  w->palette_override = 1;
  w->palette = 1;
  w->char_tables[kBoxAttack] = &kAttackBoxes[0][0];
  cast_anim_set(w, Rec(kIdle));
  if (c == 11) {
    if (WorkRecord* o = eff::Spawn(kOverlayRoutine)) o->owner = w, o->x = w->x, o->y = w->y;
  } else if (c == 1) {
    if (WorkRecord* g = eff::Spawn(kGlowRoutine)) g->owner = w;
  }
}

void PerformerRun() {
  WorkRecord* w = Current();
  if (w->routine_area[kPause] != 0) {
    if (w->timer16 == 0 || --w->timer16 == 0) w->routine_area[kPause] = 0;
  } else {
    const Script& s = kScripts[w->kind % 12];
    if (w->routine1 < std::size(s) && ScriptStepRun(w, s[w->routine1])) ++w->routine1;
    if (w->routine1 >= std::size(s)) w->routine0 = 2;
  }
  cast_anim_step(w);
  Draw(w);
}

// The pose's end: the first negative attribute tells the roll; some
// characters say the codes of their marked frames.
void PoseEnd(WorkRecord* w) {
  const int c = w->kind % 12;
  const int16_t attr = w->frame_attr;
  const uint8_t low = uint8_t(attr & 0xFF);
  if (low != 0) {
    if (c == 1 || c == 2 || c == 3 || c == 6 || c == 11) Say(w, low);
    if (c == 5 && low < 0x80) Say(w, low);
    if (c == 10 && w->routine_area[kSaid] == 0) {
      w->routine_area[kSaid] = 1;
      for (int i = 0; i < 2; ++i) {
        if (WorkRecord* d = eff::Spawn(kDropRoutine)) d->owner = w, d->x = w->x, d->y = w->y;
      }
    }
  }
  if (c == 9 && w->variant != 0 && w->routine_area[kSaid] == 0) {
    w->routine_area[kSaid] = 1;
    Say(w, 74);
  }
  // The last pose record jumps to itself, so its negative attribute stays up; kPoseOver lets it
  // report only once. NameShow writes 1 to the same scene_state, so this 255 has to come later, or
  // it is lost and cast_present keeps waiting.
  if (attr < 0 && w->routine_area[kPoseOver] == 0) {
    w->routine_area[kPoseOver] = 1;
    stage_state.scene_state = 255;
  }
}

void PerformerPose() {
  WorkRecord* w = Current();
  if (w->routine1 == 0) {
    if (w->routine2 == 0) {
      ++w->routine2;
      w->timer16 = 45;
      cast_anim_set(w, Rec(kPoseA));
    } else if (--w->timer16 == 0) {
      ++w->routine1;
      // Bit (rand8 & 31) of 0x55555555: an even bit number picks form B.
      w->variant = int8_t(((rand8() & 31) & 1) == 0 ? 1 : 0);
      cast_anim_set(w, Rec(w->variant != 0 ? kPoseB : kPoseA));
    }
  } else {
    PoseEnd(w);
  }
  cast_anim_step(w);
  Draw(w);
}

// ---- Routine 81, the thrown object ------------------------------------------------------------------

constexpr int16_t kOffsetsA[2] = {6, 0}, kOffsetsB[2] = {5, 0};

void ThrownSetup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->sprite_bank = kEffBank;
  w->variant = 1;
  if (WorkRecord* prop = w->owner.get()) prop->owner = w;
  w->sub_index = w->facing ^ 1;
  w->visible = 1;
  eff::SetHalf(w, kPropHitState, 256);
  w->char_tables[kBoxAttack] = &kAttackBoxes[0][0];
  w->palette_override = 1;
  const bool a = w->kind != 0;
  w->offset_table = a ? kOffsetsA : kOffsetsB;
  // Kind 0 starts 80 pixels ahead and 56 up, other kinds 104 ahead and 38 up. Character 0 throws
  // from (96, 40) facing right, so its object appears at (176, 96) and then moves 5 pixels a
  // frame.
  w->set_y_int(w->y_int() + (a ? 38 : 56));
  w->set_x_int(w->x_int() + (w->facing != 0 ? 1 : -1) * (a ? 104 : 80));
  w->palette = int16_t(a ? 3 : 15);
  cast_anim_set(w, Rec(kThrow));
}

void ThrownRun() {
  WorkRecord* w = Current();
  // A negative hit state ends the object and leaves a spark at its place, facing the same way.
  // eff_end comes after the copies because they read this work.
  if (eff::Half(w, kPropHitState) < 0) {
    if (WorkRecord* s = eff::Spawn(kSparkRoutine)) {
      s->kind = 4;
      s->facing = w->facing;
      s->x = w->x;
      s->y = w->y;
    }
    eff_end();
    return;
  }
  if (w->visible == 0) return;
  w->x += int32_t(w->facing != 0 ? w->offset_table.get()[0] : -w->offset_table.get()[0]) << 16;
  cast_anim_step(w);
  Draw(w);
}

// ---- Routine 82, the zooming name -------------------------------------------------------------------

constexpr uint8_t kZoomKind[12] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};

void NameSetup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->scale = w->angle = 0;
  w->sprite_bank = kEffBank;
  w->camera = 255;
  w->palette_override = 0;
  w->layer = 3;
  w->set_timer(10);
  // The piece comes from the kind the work was spawned with, so it must be read before the next
  // line replaces kind with the zoom's own. Kind 2 at index 1 gives (2 + 3) & 3 = 1.
  eff::SetAnim(w, Anim::kPiece0 + ((w->kind + 3 * cast_roll.index) & 3));
  w->kind = kZoomKind[cast_roll.index % 12];
  w->routine1 = 0;
}

void NameZoom() {
  WorkRecord* w = Current();
  if (w->timer() != 0) {
    w->set_timer(w->timer() - 1);
    return;
  }
  // Zoom kind 0 only scales, 1 only turns, 2 does both. The scale climbs from -16 to 0 in sixteen
  // frames; the angle goes 16, 32 and on to 240, then wraps to 0 through the 0xF0 mask and stops.
  const bool turns = w->kind != 0, scales = w->kind != 1;
  if (w->routine1 == 0) {
    w->routine1 = 1;
    w->angle = int16_t(turns ? 16 : 0);
    w->scale = int16_t(scales ? -16 : 0);
  } else {
    if (scales && w->scale != 0) ++w->scale;
    if (turns && (w->angle & 0xFF) != 0) w->angle = int16_t((w->angle + 16) & 0xF0);
  }
  const int16_t before = w->y_int();
  w->set_y_int(before + 6);
  // The height before this frame's step is tested, so a name at 152 still moves to 158 before
  // NameShow takes over. routine1 goes back to 0 because NameShow counts its own steps with it.
  if (before >= 152) {
    w->routine1 = 0;
    w->sub_index = 0;
    w->scale = w->angle = 0;
    ++w->routine0;
  }
  Draw(w);
}

// The name under the plate, once the zoom is over.
void NameShow() {
  WorkRecord* w = Current();
  switch (w->routine1) {
    case 0: {
      w->routine1 = 1;
      w->layer = 1;
      w->set_timer(30);
      const int c = cast_roll.character;
      if (const uint8_t* codes = chr_name_codes(c)) {
        RunBuilder b(90);
        char name[12] = {};
        // Codes are letters plus 64, ended by 0: 129 gives 65, an A. At most eleven are taken, so
        // the twelfth place keeps the string's zero.
        for (int i = 0; i < 11 && codes[i] != 0; ++i) name[i] = char(codes[i] - 64);
        const RunText t = b.Line(kPlateX[c % 12] + 40, 184, 1, name).Done();
        text_sprites_put(t.bytes, 1);
      }
      break;
    }
    case 1:
      w->set_timer(w->timer() - 1);
      text_layer_draw();
      if (w->timer() == 0) {
        w->routine1 = 2;
        stage_state.scene_state = 1;
      }
      break;
    default:
      break;
  }
  Draw(w);
}

// ---- Routines 83 and 84 ----------------------------------------------------------------------------

void PlateSetup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->sprite_bank = kEffBank;
  w->layer = 3;
  w->camera = 255;
  if (w->kind != 0) {
    w->palette_override = 1;
    w->palette = int16_t(w->kind + 21);
    eff::PlaceAt(w, kPlateX[cast_roll.character % 12] + 40 * w->kind, 128);
    eff::SetAnim(w, Anim::kPiece0 + ((12 * w->kind + cast_roll.character) & 3));
  } else {
    eff::PlaceAt(w, 16, 144);
    eff::SetAnim(w, Anim::kPlain);
  }
}
void Shown() { Draw(Current()); }

void MarkerSetup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->sprite_bank = kEffBank;
  w->layer = 3;
  w->camera = 255;
  eff::PlaceAt(w, 24 + 28 * (cast_roll.index % 12), 107);
  eff::SetAnim(w, Anim::kToken);
}

// ---- The presentation ------------------------------------------------------------------------------

void CastFrame() {
  screen_layers_reset();
  eff_run_all();
  obj16_run();
}

// The closing line, ours: a thanks in 12 letters.
constexpr char kClosingLine[13] = "THANK YOU!!!";

void CloseLinePut() {
  RunBuilder b(60);
  char text[13] = {};
  for (int i = 0; i < 12; ++i) text[i] = char(cast_roll.line[i] - 64);
  const RunText t = b.Cells(128, 160, 1, text).Done();
  text_sprites_put(t.bytes, 1);
}

void CloseBegin() {
  ++flow_sub2();
  pal_black_screen(1);
  xa_control_6_2();
  cast_roll.typing = 0;
}

void CloseLineSetup() {
  if (cast_roll.typing == 0) {
    ++flow_sub2();
    flow_timer2() = 120;
    // The row of pictures over the line: glyphs 192-198 and 94.
    for (int i = 0; i < 8; ++i) {
      const int16_t code = int16_t(i < 7 ? 192 + i : 94);
      text_sprite_set(128 + 16 * i, 120, 40 + i, 28, 1, code, 0, 0);
    }
    cast_roll.reveal = 0;
    cast_line_reveal(0);
  }
  text_layer_draw();
}

void CloseLineType() {
  // Each letter takes two frames: a count of 24 shows all twelve, and from 26 on cast_line_reveal
  // leaves the finished line alone until the 120 frames are over and the fade begins.
  cast_line_reveal(cast_roll.reveal);
  ++cast_roll.reveal;
  if (--flow_timer2() == 0) {
    ++flow_sub2();
    game_state.fade_busy = 1;
    pal_fade_out(3);
  }
  text_layer_draw();
}

void CloseEnd() {
  if (game_state.fade_busy == 0) {
    ++flow_step();
    flow_sub() = 0;
  }
  text_layer_draw();
}

}  // namespace

// ---- Frames ----------------------------------------------------------------------------------------

void cast_anim_set(WorkRecord* w, const uint8_t* r) {
  w->frame_ptr = r;
  w->frame_timer = pf::Le16(r);
  w->frame_attr = int16_t(pf::Le16(r + 2));
  w->pattern = pf::Le16(r + 4);
  w->frame_changed = 1;
}

void cast_anim_step(WorkRecord* w) {
  const uint8_t* r = w->frame_ptr.get();
  if (r == nullptr) return;
  // A timer of 0 holds the frame for good. A frame whose attribute is not negative goes to the
  // next record in memory, so every list needs a negative one within its four records, or it runs
  // on into the list after it.
  if (w->frame_timer != 0 && --w->frame_timer == 0) {
    const int16_t jump = int16_t(pf::Le16(r + 6));
    cast_anim_set(w, w->frame_attr < 0 ? r + jump * kRecord : r + kRecord);
  }
}

int32_t cast_land_check() {
  WorkRecord* w = Current();
  // Height 40 itself is not yet a landing; only below it is the work put back on the ground, with
  // the fraction cleared so that the next jump starts from a whole pixel.
  if (w->y_int() >= kGround) return 0;
  w->set_y_int(kGround);
  w->y &= ~0xFFFF;
  return 1;
}

void eff_routine80_run() {
  static constexpr Step kStates[] = {PerformerSetup, PerformerRun, PerformerPose, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void eff_routine81_run() { eff::RunStates(ThrownSetup, ThrownRun); }
void eff_routine82_run() {
  static constexpr Step kStates[] = {NameSetup, NameZoom, NameShow, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void eff_routine83_run() {
  static constexpr Step kStates[] = {PlateSetup, Shown};
  eff::Dispatch(kStates, Current()->routine0);
}
void eff_routine84_run() {
  static constexpr Step kStates[] = {MarkerSetup, Shown};
  eff::Dispatch(kStates, Current()->routine0);
}

void cast_line_reveal(int32_t n) {
  const int32_t shown = n / 2;
  if (shown > 12) return;
  // 0x60 less the 64 that CloseLinePut takes off is 32, a space, so letters not yet due print as
  // blanks and the line keeps its length. T is 84 and is stored as 148.
  std::fill(std::begin(cast_roll.line), std::end(cast_roll.line), uint8_t(0x60));
  for (int i = 0; i < shown; ++i) cast_roll.line[i] = uint8_t(kClosingLine[i] + 64);
  CloseLinePut();
}

void ending_data_load() {
  screen_blank_wait();
  game_state.bank_mode = 1;
  // The palette set into the palette store, no more than the file holds.
  uint16_t* set = ending_palette_load_area();
  char file[64];
  const int32_t colours = load_file_into(ending_file_path(file, sizeof file, "_end11.psc"), reinterpret_cast<uint8_t*>(set));
  if (colours > 0) std::copy_n(set, colours / 2, palettes.source.colours);
  uint8_t* patterns = program_areas.demo_program;
  const int32_t got = load_file_into(ending_file_path(file, sizeof file, "uraobj.pat"), patterns);
  load_file_into("host0:damson\\char\\hxen.pac", data_banks.bank[0]);
  load_file_into("host0:damson\\char\\hxe2.pac", data_banks.bank[1]);
  stage_state.scene_set = 17;
  cast_patterns_take(patterns, got);
  // The roll's 80 colours: ramps of ours in bank 7's last groups.
  for (int i = 0; i < 80; ++i) palettes.source.bank(7)[176 + i] = uint16_t((i % 16) * 2 | (31 - i % 16) << 10);
  pal_fade_apply(kAllGameBanks, -31);
  for (int i = 0; i < 3; ++i) gtask_wait(1);
}

void cast_patterns_take(uint8_t* patterns, int32_t got) {
  // Grid bank 2 over the pattern file, only where the file holds it.
  namespace l = damson_layout;
  constexpr uint32_t kItems = l::kCastItems, kMasks = l::kCastMasks, kCells = l::kCastCells;
  // A file refused leaves the bank as it was: nothing of the file is used.
  bool taken = false;
  // got is compared as a signed number, so a negative result is refused, as is a file that ends at
  // or before the cells.
  if (patterns != nullptr && got > int32_t(kCells)) {
    uint8_t words[24];
    pf::PutLe32(words, kItems);
    // The counts come from distances: twelve bytes an item up to the cells, and two bytes a cell
    // up to the file's end, so seven bytes past kCells make three cells.
    pf::PutLe32(words + 4, (kCells - kItems) / 12);
    pf::PutLe32(words + 8, kMasks);
    pf::PutLe32(words + 12, kItems / 4);
    pf::PutLe32(words + 16, kCells);
    pf::PutLe32(words + 20, uint32_t(got - int32_t(kCells)) / 2);
    GridBank b{};
    if (grid_bank_check(patterns, uint32_t(got), words, b)) {
      sprite_banks.grid[2] = b;
      sprite_banks.grid_ok[2] = true;
      taken = true;
    }
  }
  if (!taken)
    DebugPrint("damson: turaobj.pat: %d bytes, its cell grid (to 0x590 and on) left out\n", int(got));
}

void cast_next() {
  CastRoll& r = cast_roll;
  r.character = kCastOrder[r.index % 12];
  ++flow_sub2();
  stage_state.scene_set = r.character;
  // Cleared before the new works run, or the last performer's 255 would carry cast_present through
  // its first step at once.
  stage_state.scene_state = 0;
  text_sprites_clear();
  WorkRecord* fighter = eff::Spawn(kPerformer);
  WorkRecord* prop = obj_alloc16();
  if (fighter != nullptr) fighter->kind = r.character;
  if (prop != nullptr) {
    prop->active = 1;
    prop->routine_no = kBreakableRoutine;
    prop->kind = r.character;
    prop->camera = 0;
    // Fighter and prop point at each other, which is how a thrown object later finds the prop.
    // Each link is written only when the work that holds it was allocated.
    prop->owner = fighter;
    if (fighter != nullptr) fighter->owner = prop;
  }
  for (const uint8_t k : {uint8_t(2), uint8_t(1), uint8_t(0)}) {
    if (WorkRecord* p = eff::Spawn(kPlate)) p->kind = k;
  }
  eff::Spawn(kMarker);
  flow_sub3() = 0;
  flow_timer2() = 200;
  pal_black_screen(3);
}

void cast_present() {
  switch (flow_sub3()) {
    case 0:
      if (stage_state.scene_state != 0) flow_sub3() = 1;
      break;
    case 1:
      // The hold is 200 calls, as set by cast_next. A 255 arriving during it is not lost, since
      // the next step looks for it. The test for 0 keeps the timer from being counted below zero.
      if (flow_timer2() == 0 || --flow_timer2() == 0) flow_sub3() = 2;
      break;
    default:
      if (stage_state.scene_state == 255) {
        flow_sub2() = 2;
        flow_sub3() = 0;
        game_state.fade_busy = 1;
        pal_fade_out(3);
      }
      break;
  }
  CastFrame();
}

void cast_advance() {
  if (game_state.fade_busy != 0) {
    CastFrame();
    return;
  }
  if (++cast_roll.index >= 12) {
    ++flow_sub();
    flow_sub2() = 0;
    text_sprites_clear();
  } else {
    flow_sub2() = 0;
    // The world is reset before cast_next spawns, since a reset afterwards would take in the new
    // works.
    obj_world_reset();
  }
}

void attract_loop() {
  CastRoll& r = cast_roll;
  r.repeat = 0;
  if (ModuleRecord().cast_roll_one_step) {
    // One step a frame by the presentation's step, no repeat pattern; the
    // closing (flow_sub 2) starts no next performer, as in the pattern's run.
    if (flow_sub2() == 1) cast_present();
    else if (flow_sub2() != 0) cast_advance();
    else if (flow_sub() != 2) cast_next();
    screen_layers_emit();
    return;
  }
  // The pattern's byte of this frame: 1 runs the step a second time.
  if (flow_sub2() != 0) {
    r.repeat = kCastRepeatPattern[r.tick];
    r.tick = uint8_t(r.tick == 9 ? 0 : r.tick + 1);
  }
  // At most two steps run, and flow_sub2 is read afresh for the second, so a cast_present that
  // starts the fade can be followed by cast_advance in the same frame.
  for (int run = 0; flow_sub2() != 0; ++run) {
    if (flow_sub2() == 1) cast_present();
    else cast_advance();
    if (r.repeat != 1 || run == 1) break;
  }
  // After cast_advance the next performer starts in this same frame. Once flow_sub is 2, flow_sub2
  // has to stay 0, because the closing steps in cast_roll_run begin from it.
  if (flow_sub2() == 0 && flow_sub() != 2) cast_next();
  screen_layers_emit();
}

void cast_roll_start() {
  bg_view.strip_x = 0;
  bg_view.strip_y = 256;
  cast_roll = CastRoll{};
  bg_view.layer_order = 0x0312;
  game_state.layer_mask = 14;
  ++flow_sub();
  bg_view.tile16_x = bg_view.tile16_y = 0;
  // The works on layer 0's camera stand where the layer is drawn.
  bg_layers[0].scroll_x = bg_layers[0].scroll_y = 0;
  ending_data_load();
  bgm_request(141);
  // With flow_sub2 at 0 this first call goes straight to cast_next, so the loading has to be
  // finished before it.
  attract_loop();
}

void cast_roll_run() {
  switch (flow_sub()) {
    case 0:
      cast_roll_start();
      break;
    case 1:
      attract_loop();
      break;
    default: {
      static constexpr Step kClose[] = {CloseBegin, CloseLineSetup, CloseLineType, CloseEnd};
      // The first three closing steps each raise flow_sub2 to reach the next; a number past the
      // table runs nothing.
      if (flow_sub2() < std::size(kClose)) kClose[flow_sub2()]();
      break;
    }
  }
}
