// ILEX's scenes: the opening before a loop's first stage (the hero, the
// second actor, the abductor that carries her off, the armour lying), its
// second form before the last stage (the hero walking in, the abductor
// holding her, her jump into the castle) and the ending's scene (the hero
// and the second actor walking together, the hearts rising). Each actor
// is a state machine on its record's `state` and `step` with frame holds.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/scenes.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/objects/sprite_list.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/pads.h"

using namespace ilexmap;
using namespace ilexscene;
using ilexcam::kMapPos;

// Plays the scripted scenes, with each actor a function that moves its record one step on per
// frame. The frame functions at the end select bank 4, run the actors in a fixed order and then
// build the sprite list from their records. The actors cue each other through shared bytes, such
// as kLanded in the hero's record, kArmourLost and kSub3Step, so that order decides whether a cue
// is seen in the same frame or the next. This flag is such a cue: -1 when the ending hero has not
// walked, 0 after a step right, 1 after a step left.
int32_t ilex_ending_walk_flag = -1;

namespace {

namespace ob = ilexobj;
constexpr uint32_t kHero = ilexplayer::kHandle, kAbductor = 0x0890, kArmour = kKeyHandle, kLady = kSceneHandle;
// Fields of the actors' records (from the record's first byte).
constexpr uint32_t kScript = 12, kFacingB = 30, kHold = 36, kLadyHold = 37;
// kTargetX and kHeartCell are words and fill two bytes each. kLanded is used in the hero's record
// alone, though the abductor sets it.
constexpr uint32_t kTargetX = 23, kStopped = 22, kHeartCount = 26, kHeartCell = 27, kLanded = 42;
constexpr uint16_t kSceneFloor = 0x0050, kEndingFloor = 0x0A4E;

uint32_t R(uint32_t handle) { return handle - 16; }
uint8_t Get(uint32_t h, uint32_t field) { return ilex_rd8(R(h) + field); }
void Set(uint32_t h, uint32_t field, uint32_t v) { ilex_wr8(R(h) + field, v); }
void Bump(uint32_t h, uint32_t field) { Set(h, field, Get(h, field) + 1u); }
uint16_t X(uint32_t h) { return ilex_rd16(R(h) + ob::kX); }
uint16_t Y(uint32_t h) { return ilex_rd16(R(h) + ob::kY); }
void Place(uint32_t h, uint16_t x, uint16_t y) {
  ilex_wr16(R(h) + ob::kX, x);
  ilex_wr16(R(h) + ob::kY, y);
}
// A byte hold: true on the frame it runs out (or when already out).
bool HoldEnds(uint32_t at) {
  // A hold of 20 gives false 19 times and then true. It stays at 0, so a caller that remains in
  // its step gets true again each frame.
  const uint8_t v = ilex_rd8(at);
  if (v > 1) {
    ilex_wr8(at, v - 1u);
    return false;
  }
  ilex_wr8(at, 0);
  return true;
}

// ---- The small steps the actors share ------------------------------------------------------

// To appear at (x, y): live and shown, facing right, kind 1.
void Appear(uint32_t h, uint16_t x, uint16_t y) {
  Set(h, ob::kActive, 1);
  Set(h, ob::kVisible, 1);
  Set(h, ob::kFacing, 1);
  Set(h, kFacingB, 1);
  Set(h, ob::kKind, 1);
  Place(h, x, y);
}
// The next {palette request, hold} pair of the actor's script.
void ReadPair(uint32_t h) {
  // Each call takes two bytes and raises the step, so pairs and steps advance together.
  const uint32_t p = ilex_rd16(R(h) + kScript);
  ilex_wr8(kPaletteRequest, ilex_rd8(p));
  Set(h, kHold, ilex_rd8(p + 1));
  ilex_wr16(R(h) + kScript, uint16_t(p + 2));
  Bump(h, ob::kStep);
}
// A hold, then facing right in the standing pose.
void Pose(uint32_t h, uint8_t hold) {
  Set(h, kHold, hold);
  Set(h, ilexplayer::kFacingSide, 1);
  ilex_player_stand_pose(h);
  Bump(h, ob::kStep);
}
void Walk(uint32_t h) {
  ilex_obj_add_x(h, ilexrom::kWalkSpeeds);
  ilex_anim_step(h);
}
// The armour going on: the pose shown one frame in four.
void Blink(uint32_t h) {
  // kAnimPtr is not touched, so the real pose can be fetched back from it on the shown frame.
  const bool shown = (ilex_rd8(kFrameCount + 1) & 3) == 0;
  ilex_wr16(R(h) + ob::kAnimFrame, shown ? ilex_rd16(R(h) + ob::kAnimPtr) : ilexrom::kEmptyFrame);
}
// The hold from the path table by the actor's state, and the next state.
void PathStart(uint32_t h, uint32_t table) {
  // The hold is read before the state is raised: from state 1 it is entry 1, and it is used in
  // state 2.
  Set(h, kHold, ilex_rd8(table + Get(h, ob::kState)));
  Bump(h, ob::kState);
}
// Off the scene: the record from its step to its kind cleared.
void Leave(uint32_t h) { ilex_fill(R(h) + ob::kStep, ob::kKind - ob::kStep + 1, 0); }

void Sprites(std::initializer_list<uint32_t> handles) {
  uint32_t ptr = 0;
  BeginSpriteList(&ptr);
  for (uint32_t h : handles) AddObjectSprites(h, &ptr);
  HideUnusedSprites(ptr);
}

// The abductor's flight: the approach's speeds before the carry, the
// flight's after it.
void PathStep(uint32_t h) {
  const uint32_t speeds = Get(h, ob::kState) < 5 ? ilexrom::kAbductorApproach : ilexrom::kAbductorFlight;
  ilex_obj_add_x(h, speeds);
  ilex_obj_add_y(h, speeds + 2);
  ilex_anim_step(h);
}
// Hovering: a pixel up, then a pixel down.
void Hover(uint32_t h, int32_t dy) {
  ilex_wr16(R(h) + ob::kY, uint16_t(Y(h) + dy));
  ilex_anim_step(h);
}

}  // namespace

// ---- The opening's actors --------------------------------------------------------------------

void ilex_opening_hero(uint32_t h) {
  switch (Get(h, ob::kState)) {
    case 0:
      ilex_wr8(ilexplayer::kArmourLost, 1);
      ilex_wr8(kPaletteRequest, 1);
      ilex_wr8(kStage, 0);
      ilex_wr16(kMapPos, 0x4000);
      PushServiceRequest(0x0600);
      Appear(h, 0x0060, kSceneFloor);
      Set(h, ob::kSub, 0);
      Set(h, ob::kKind, 3);
      Set(h, kHold, 60);
      ilex_anim_set_next_state(h, ilexrom::kOpeningWalk);
      break;
    case 1:
      switch (Get(h, ob::kStep)) {
        case 0:
        case 1:
          // The first pair is read when the 60 frames of step 0 are over, the second when the
          // first pair's own hold is; the second one's hold then runs in step 2.
          if (HoldEnds(R(h) + kHold)) {
            if (Get(h, ob::kStep) == 0) {
              ilex_wr16(R(h) + kScript, ilexrom::kOpeningFlashes);
            } else {
              ilex_sound_code(7);
            }
            ReadPair(h);
          }
          Walk(h);
          break;
        case 2:
          if (HoldEnds(R(h) + kHold)) {
            // ilex_opening_enemy returns at once until this is 1. It is called after the hero, so
            // it starts in this same frame.
            ilex_wr8(R(kAbductor) + ob::kActive, 1);
            ilex_sound_code(8);
            Bump(h, ob::kStep);
          }
          Walk(h);
          break;
        case 3:
          if (Get(h, kLanded) == 0) break;
          Set(h, ob::kState, 2);
          Set(h, ob::kStep, 0);
          break;
        default: break;
      }
      break;
    case 2:
      switch (Get(h, ob::kStep)) {
        case 0:
          ilex_anim_set(ilex_player_pose_script(ilexrom::kJumpPose, h), h);
          ilex_sound_code(4);
          ilex_obj_load_speed(h, ilexrom::kSpeedBlock);
          ilex_wr16(R(h) + ilexplayer::kArcTable, ilexrom::kJumpArc);
          // ilex_actor_a needs this cue too. She is called after the hero, and he spends one frame
          // on the change of state, so she can read the byte before it is cleared here; she has to
          // be in her state 2 by then.
          Set(h, kLanded, 0);
          pad_set_vibration_ilex(ilex_rd8(kPlayerNo), 0, 16, 120);
          Set(h, ob::kStep, 1);
          break;
        case 1: {
          // Straight up: the scene's jump does not move him along.
          const uint32_t y = R(h) + ob::kY;
          // Y is 24 bits with whole pixels in the upper two bytes: 0x005000 plus a speed of
          // 0x000180 gives 0x005180, which is one and a half pixels up.
          ilex_wr24(y, (ilex_rd24(y) + ilex_rd24(R(h) + ilexplayer::kVy)) & 0xFFFFFF);
          ilex_anim_step(h);
          ilex_arc_step(h, ilexrom::kJumpArc);
          break;
        }
        case 2: {
          const uint32_t y = R(h) + ob::kY;
          ilex_wr24(y, (ilex_rd24(y) - ilex_rd24(R(h) + ilexplayer::kVy)) & 0xFFFFFF);
          ilex_anim_step(h);
          int32_t depth = 0;
          if (ilex_probe_floor(h, &depth) != 0) {
            // depth lifts him back out of the floor. Only the whole pixels are written; the
            // fraction byte stays.
            ilex_wr16(y, uint16_t(Y(h) + depth));
            Set(h, kHold, 30);
            Set(h, ob::kState, 3);
            Set(h, ob::kStep, 0);
          } else {
            ilex_gravity_step(h, ilexrom::kJumpArc);
          }
          break;
        }
        default: break;
      }
      break;
    case 3:
      switch (Get(h, ob::kStep)) {
        case 0:
          if (HoldEnds(R(h) + kHold)) Pose(h, 20);
          break;
        case 1:
          if (!HoldEnds(R(h) + kHold)) {
            Blink(h);
            break;
          }
          // ilex_actor_c watches this byte and takes the lying armour away later in the same
          // frame.
          ilex_wr8(ilexplayer::kArmourLost, 0);
          ilex_sound_code(29);
          Set(h, kHold, 30);
          ilex_player_stand_pose(h);
          Set(h, ob::kStep, 2);
          break;
        case 2:
          if (HoldEnds(R(h) + kHold)) Pose(h, 45);
          break;
        case 3:
          if (!HoldEnds(R(h) + kHold)) {
            Blink(h);
            break;
          }
          Set(h, kHold, 30);
          ilex_player_stand_pose(h);
          Set(h, ob::kStep, 4);
          break;
        case 4:
          if (!HoldEnds(R(h) + kHold)) break;
          ilex_sound_code(16);
          CdRequestPauseResume(0);
          CdRequestRepeat(180);
          Set(h, ob::kState, 0);
          Set(h, ob::kStep, 0);
          ilex_wr8(kSub3Step, ilex_rd8(kSub3Step) + 1u);
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void ilex_opening_enemy(uint32_t h) {
  if (Get(h, ob::kActive) == 0) return;
  const uint32_t holds = ilexrom::kAbductorHolds;
  switch (Get(h, ob::kState)) {
    case 0:
      Set(h, ob::kKind, 4);
      Place(h, 0x00C5, 0x00A0);
      Set(h, ob::kActive, 1);
      Set(h, ob::kVisible, 1);
      Set(h, kHold, ilex_rd8(holds + Get(h, ob::kStep)));
      ilex_anim_set_next_state(h, ilexrom::kAbductorFly);
      Set(h, ob::kVisible, 1);
      break;
    case 1:
      if (HoldEnds(R(h) + kHold)) PathStart(h, holds);
      else PathStep(h);
      break;
    case 2:
      if (HoldEnds(R(h) + kHold)) {
        Set(h, kHold, ilex_rd8(holds + Get(h, ob::kState)));
        ilex_anim_set_next_state(h, ilexrom::kAbductorHover);
      } else {
        // Bit 1 of the frame count gives two frames up and two down, so the height comes back
        // every four.
        Hover(h, (ilex_rd8(kFrameCount + 1) & 2) != 0 ? 1 : -1);
      }
      break;
    case 3:
      if (HoldEnds(R(h) + kHold)) ilex_anim_set_next_state(h, ilexrom::kAbductorSwoop);
      else ilex_anim_step(h);
      break;
    case 4: {
      if (Get(h, ob::kStep) != 0) {
        // The carry: a hold from the table, then the flight.
        if (Get(h, ob::kStep) == 1) {
          Set(h, kHold, ilex_rd8(holds + Get(h, ob::kState)));
          Set(h, ob::kStep, 2);
        } else if (HoldEnds(R(h) + kHold)) {
          Set(h, ob::kState, 5);
          Set(h, ob::kStep, 0);
        }
        break;
      }
      ilex_obj_add_x(h, ilexrom::kAbductorApproach);
      ilex_obj_add_y(h, ilexrom::kAbductorApproach + 2);
      ilex_anim_step(h);
      int32_t depth = 0;
      if (ilex_probe_floor(h, &depth) != 0) {
        ilex_anim_set(ilexrom::kAbductorHover, h);
        // This is what the hero waits for before his jump, and ilex_actor_a before she is carried.
        // Both are called earlier in the frame and see it on the next.
        ilex_wr8(ilexplayer::kRecord + kLanded, 1);
        Bump(h, ob::kStep);
      }
      break;
    }
    case 5:
      ilex_anim_set(ilexrom::kAbductorFly, h);
      PathStart(h, holds);
      break;
    case 6:
      if (Get(h, ob::kVisible) == 0) break;
      if (HoldEnds(R(h) + kHold)) {
        Set(h, ob::kVisible, 0);
        Leave(h);
      } else {
        PathStep(h);
      }
      break;
    default: break;
  }
}

void ilex_opening_lady(uint32_t h) {
  const uint32_t hold = R(h) + kLadyHold;
  switch (Get(h, ob::kState)) {
    case 0:
      Place(h, 0x00B3, 0x004F);
      Set(h, ob::kFacing, 2);
      Set(h, ob::kKind, 1);
      Set(h, ob::kActive, 1);
      Set(h, ob::kVisible, 1);
      // 350 does not fit a byte, so this hold is a word over bytes 37 and 38, counted in the next
      // state and not by HoldEnds.
      ilex_wr16(hold, 350);
      Set(h, ob::kAnimTimer, 0);
      ilex_anim_set_next_state(h, ilexrom::kLadyWalk);
      Set(h, ob::kVisible, 1);
      break;
    case 1: {
      const uint16_t left = ilex_rd16(hold);
      // The test keeps a count of 0 from wrapping to 65535; both 1 and 0 move the state on.
      if (left != 0) ilex_wr16(hold, uint16_t(left - 1u));
      if (left <= 1) Bump(h, ob::kState);
      break;
    }
    case 2:
      if (X(h) < 243) {
        Walk(h);
        break;
      }
      // The low byte of 0x1FF3 is 243, the X at which her walk stops, so she keeps her column on
      // the screen. ilex_actor_z sets no position of its own when the ending shows her again.
      Place(h, 0x1FF3, kEndingFloor);
      ilex_wr8(kStageEntry, 2);
      PushServiceRequest(0x011A);
      Leave(kAbductor);
      Bump(h, ob::kState);
      break;
    default: break;
  }
}

// ---- The ending's hero -----------------------------------------------------------------------

void ilex_ending_hero(uint32_t h) {
  if (ilex_rd8(kSub2Step) == 0) {
    Set(h, ob::kActive, 1);
    Set(h, ob::kVisible, 1);
    for (uint32_t f : {ob::kState, ob::kStep, ob::kSub, ilexplayer::kFormTimer}) Set(h, f, 0);
    ilex_wr8(ilexplayer::kFormFlag, 128);
    Set(h, ob::kKind, 3);
    Set(h, ob::kFacing, 1);
    ilex_anim_set(ilexrom::kPlayerStartScript, h);
    ilex_anim_step(h);
    ilex_wr8(R(kLady) + ob::kState, 0);
    ilex_wr8(R(kLady) + ob::kStep, 0);
    ilex_wr8(kSub2Step, 1);
    ilex_ending_walk_flag = -1;
    return;
  }
  const uint32_t r = R(h);
  switch (Get(h, ob::kState)) {
    case 0: {
      // Only low bytes are subtracted and the result is kept to a byte, so it is a distance to the
      // right even across a 256-pixel edge. Low bytes of 0xF3 and 0x30 give 195, and the target
      // lies a third of that, 65 pixels, further on.
      const uint32_t gap = (ilex_rd8(R(kLady) + ob::kX + 1) - ilex_rd8(r + ob::kX + 1)) & 0xFF;
      ilex_wr16(r + kTargetX, uint16_t(X(h) + gap / 3));
      ilex_wr16(r + ob::kY, kEndingFloor);
      Set(h, ob::kFacing, 1);
      Set(h, kStopped, 0);
      ilex_player_stand_pose(h);
      Set(h, ob::kState, 1);
      break;
    }
    case 1:
      if (Get(h, kStopped) != 0) break;
      if (X(h) < ilex_rd16(r + kTargetX)) {
        // He goes right only while more than 16 pixels short of her; nearer than that he backs
        // off. The flag records which way he last stepped, and ilex_actor_z reads it.
        if (uint16_t(X(h) + 16) < X(kLady)) {
          ilex_ending_walk_flag = 0;
          ilex_obj_add_x(h, ilexrom::kWalkSpeeds);
        } else {
          ilex_ending_walk_flag = 1;
          ilex_obj_sub_x(h, ilexrom::kWalkSpeeds);
        }
        ilex_anim_step(h);
      } else {
        // He now stands until ilex_actor_z writes state 2 into his record; nothing here leaves
        // state 1.
        Set(h, kStopped, 1);
        ilex_player_stand_pose(h);
      }
      break;
    case 2: {
      Set(h, kHeartCount, 4);
      // Turns his position into a cell: 8 pixels a cell, 32 cells a row, rows counted downward
      // while Y grows upward. A Y low byte of 78 gives 146, cut to 144, which is row 18; with an X
      // low byte of 128 the cell is 0x2250.
      const uint32_t row = (224u - ilex_rd8(r + ob::kY + 1)) & 0xF8;
      ilex_wr16(r + kHeartCell, uint16_t(0x2000 + 4 * row + ilex_rd8(r + ob::kX + 1) / 8));
      ilex_anim_set(ilexrom::kHeroHappy, h);
      Set(h, ob::kState, 3);
      break;
    }
    case 3: {
      // One heart every 16 frames, each a row above the last by the step of 32 back.
      if ((ilex_rd8(kFrameCount + 1) & 15) != 0) break;
      const uint32_t cell = ilex_rd16(r + kHeartCell);
      ilex_wr8(cell, 0x60);
      ilex_wr8(cell + 0x400, 5);
      ilex_wr16(r + kHeartCell, uint16_t(cell - 32));
      Set(h, kHeartCount, Get(h, kHeartCount) - 1u);
      if (Get(h, kHeartCount) == 0) Set(h, ob::kState, 4);
      break;
    }
    case 4:
      // LastStageCleared goes on to the ending texts from the next frame, and they start at a
      // kSub2Step of 0.
      ilex_wr8(kEndingStep, 2);
      ilex_wr8(kSub2Step, 0);
      break;
    default: break;
  }
}

// ---- The actors of the scene frames ----------------------------------------------------------

void ilex_actor_a(uint32_t h) {
  switch (Get(h, ob::kState)) {
    case 0:
      Appear(h, 0x0070, 0x0040);
      Set(h, kLadyHold, 150);
      ilex_anim_set(ilexrom::kLadyStand, h);
      Bump(h, ob::kState);
      break;
    case 1:
      if (!HoldEnds(R(h) + kLadyHold)) break;
      ilex_anim_set(ilexrom::kLadyAfraid, h);
      Bump(h, ob::kState);
      break;
    case 2:
      if (ilex_rd8(ilexplayer::kRecord + kLanded) == 0) break;
      Set(h, ob::kAnimTimer, 0);
      ilex_anim_set(ilexrom::kLadyCarried, h);
      Bump(h, ob::kState);
      break;
    case 3:
      ilex_obj_add_x(h, ilexrom::kAbductorFlight);
      ilex_obj_add_y(h, ilexrom::kAbductorFlight + 2);
      ilex_anim_step(h);
      // Compared as signed, so a Y that has wrapped below zero does not count as high.
      if (int16_t(Y(h)) > 159) Bump(h, ob::kState);
      break;
    case 4:
      Set(h, ob::kActive, 0);
      Set(h, ob::kVisible, 0);
      break;
    default: break;
  }
}

void ilex_actor_c(uint32_t h) {
  if (Get(h, ob::kState) == 0) {
    Appear(h, 0x0050, 0x0040);
    ilex_anim_set(ilexrom::kArmourLying, h);
    Bump(h, ob::kState);
    return;
  }
  // The hero's first state sets kArmourLost to 1 on the frame this armour appears, so the test
  // first reads it a frame later and holds until he puts it on.
  if (ilex_rd8(ilexplayer::kArmourLost) != 0) return;
  Set(h, ob::kActive, 0);
  Set(h, ob::kVisible, 0);
}

void ilex_actor_p(uint32_t h) {
  switch (Get(h, ob::kState)) {
    case 0:
      ilex_sound_code(56);
      ilex_wr16(kScrollRegs, 0x0100);
      ilex_wr16(kMapPos, 0x415F);
      PushServiceRequest(0x0600);
      ilex_wr8(kPaletteRequest, 14);
      Place(h, 0x0020, 0x0050);
      Set(h, ob::kActive, 1);
      Set(h, ob::kVisible, 1);
      Set(h, ob::kKind, 3);
      Set(h, kHold, 50);
      ilex_wr8(ilexplayer::kArmourLost, 0);
      Set(h, ilexplayer::kFacingSide, 1);
      ilex_player_stand_pose(h);
      Bump(h, ob::kState);
      break;
    case 1:
      if (HoldEnds(R(h) + kHold)) {
        ilex_player_stand_pose(h);
        Bump(h, ob::kState);
      } else {
        Walk(h);
      }
      break;
    default: break;
  }
}

void ilex_actor_e(uint32_t h) {
  switch (Get(h, ob::kState)) {
    case 0:
      PushServiceRequest(0x0231);
      Set(h, ob::kKind, 6);
      Place(h, 0x00A0, 0x0060);
      Set(h, ob::kActive, 1);
      Set(h, ob::kVisible, 1);
      Set(h, ob::kAnimTimer, 0);
      ilex_anim_set(ilexrom::kSceneAbductor, h);
      Bump(h, ob::kState);
      break;
    case 1: ilex_anim_step(h); break;
    default: break;
  }
}

void ilex_actor_z(uint32_t h) {
  const uint32_t hero = ilexplayer::kRecord;
  // Her steps run on kSub3Step, which LastStageCleared zeroes, and not on her record's state.
  switch (ilex_rd8(kSub3Step)) {
    case 0:
      // The clear's message step hid her; the ending shows her again.
      Set(h, ob::kActive, 1);
      Set(h, ob::kVisible, 1);
      Set(h, ob::kKind, 1);
      ilex_anim_set(ilexrom::kLadyWalk, h);
      ilex_wr8(kSub3Step, 1);
      break;
    case 1:
      // She stops within 16 pixels of the point the hero is heading for, so ilex_ending_hero must
      // have written kTargetX by now. If he last stepped left, she waits here until the second
      // test holds as well.
      if (uint16_t(ilex_rd16(hero + kTargetX) + 16) >= X(h)) {
        // A hero who never had to walk stands where he is: as one who
        // walked right.
        const bool met = ilex_ending_walk_flag != 1 ||
                         uint16_t(ilex_rd16(hero + 7) + 3500) < ilex_rd16(R(h) + 7);
        // The hero has already run in this frame, so his hearts and her change of pose both start
        // on the next.
        if (met) {
          ilex_wr8(hero + ob::kState, 2);
          ilex_wr8(kSub3Step, 2);
        }
        break;
      }
      ilex_obj_add_x(h, ilexrom::kWalkSpeeds + 2);
      ilex_anim_step(h);
      break;
    case 2:
      Set(h, ob::kKind, 3);
      ilex_anim_set(ilexrom::kLadyEnding, h);
      ilex_wr8(kSub3Step, 3);
      ilex_anim_step(h);
      break;
    case 3: ilex_anim_step(h); break;
    default: break;
  }
}

// ---- The scene frames ------------------------------------------------------------------------

void ilex_scene_reset() {
  for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kScrollRegs + i, 0);
  ilex_wr16(kScrollX, 0);
  ilex_wr16(kScrollY, 0);
  for (uint32_t a : {0x0540u, 0x0570u, 0x05A0u, 0x05D0u}) ilex_fill(a, 4, 0);
  ilex_wr8(0x0605, 0);
  // A landing left from an earlier scene would be taken for a new one by the hero and
  // ilex_actor_a.
  ilex_wr8(ilexplayer::kRecord + kLanded, 0);
  ilex_wr8(kSub3Step, ilex_rd8(kSub3Step) + 1u);
}

void ilex_opening_frame() {
  SelectRomBank(4);
  switch (ilex_rd8(kSub3Step)) {
    case 0: ilex_scene_reset(); break;
    case 1:
      ilex_opening_hero(kHero);
      ilex_actor_a(kLady);
      ilex_opening_enemy(kAbductor);
      ilex_actor_c(kArmour);
      Sprites({kHero, kLady, kAbductor, kArmour});
      break;
    // Opening tests this straight after the call and ends the entry in the same frame.
    case 2: ilex_wr8(kStageEntry, 1); break;
    default: break;
  }
}

void ilex_opening_after_map_frame() {
  SelectRomBank(4);
  if (ilex_rd8(kSub3Step) == 0) {
    ilex_scene_reset();
    return;
  }
  ilex_actor_p(kHero);
  ilex_actor_e(kAbductor);
  ilex_opening_lady(kLady);
  Sprites({kHero, kLady, kAbductor});
}

void ilex_closing_frame() {
  SelectRomBank(4);
  // The hero has to come first: on the second frame he works out kTargetX, and ilex_actor_z reads
  // it straight after.
  ilex_ending_hero(kHero);
  ilex_actor_z(kLady);
  Sprites({kLady, kHero});
}
