// Stand-in: the parts of BIRCH's object library and stages (and of its
// players) that the core calls before they are built. It keeps their
// contracts with a layout of its own for what the contracts leave open
// (the frames of the scene's figures).
#pragma once

#include <cstdint>

namespace birch {

// Object fields the stand-in uses beyond the contract's.
inline constexpr uint32_t kObjRoutine = 2;      // the object's routine step
inline constexpr uint32_t kPlayerNumber = 15;   // a player record's number (0-2)
inline constexpr uint32_t kPlayerPoolId = 16;
inline constexpr uint32_t kObjDuration = 56;    // frames left of the frame shown
inline constexpr uint32_t kObjStarted = 63;     // the stand-in has placed the object
// The stand-in's body and attack boxes (entries of its box tables).
inline constexpr uint32_t kBodyEntry = 4, kAttackEntry = 4;


}  // namespace birch

// Set while the scene mode's pass runs (the players are the scene's
// figures then).
extern uint8_t birch_scene_mode;
void birch_scene_players_update();
// The stand-in stage's objects: its soldier.
void birch_standin_soldier();
// The stand-in of the pool C types not built yet: it frees their objects.
void birch_standin_pool_c_type();
// The ending's objects (pool C types 33, 34, 35, 46, 47).
void birch_standin_ending_keeper();
void birch_standin_ending_figure();
void birch_standin_parade();
void birch_standin_staff();
void birch_standin_closing_figure();
// The frames the stand-ins show (kBirchFrames), and a frame into an object.
inline constexpr uint32_t kFrameStand = 0, kFrameLook = 3, kFrameWalk = 6, kFrameSoldier = 12, kFrameSoldierWalk = 13;
inline constexpr uint32_t kFrameItems = 16, kFrameSpark = 22, kFramePopup = 23;
void birch_standin_set_frame(uint32_t object, uint32_t frame);
// The stand-in's animations over those frames, until the frame records and
// animation tables of the object library's form come: d0 an index of a4, a
// table of four frame numbers (a player's frames come a character at a
// time); one frame each, whose end sets bit 7 of +38 and holds its time at
// 1.
void birch_standin_anim_select();
void birch_standin_anim_select_chained();
void birch_standin_anim_start();
void birch_standin_anim_tick();
void birch_standin_anim_tick_chained();

// The frames of the story's two animation tables, by a player's byte +179
// (frame numbers of kBirchFrames).
extern const uint16_t kBirchStoryAnimations1[4];
extern const uint16_t kBirchStoryAnimations2[4];
