// Stand-in until CEDAR program IV replaces it: what the stand-ins
// share. The stand-in's data file (the walk's and the title stage's
// palettes and maps, the strip object's tiles), which program4_stage.cpp
// reads and the walk's stage screens take (stage/walk_stage.cpp); the
// second block pool's pictures and the sprite tables (program4.cpp's
// second pool and sprite builders): its blocks draw pictures of ours into
// a queue of sprite entries, the builders write the queue into a sprite
// table after the main pool's listed blocks. Pictures and text go by the
// codes of titles/cedar/data/title_art.h and the start-up image's fonts.
// Pool F and the families' strike of the player, which the walk's
// creatures take too.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/object_step.h"

namespace cedar_standin {

// The stand-in of a script call entry until its routine is built: the
// reading goes on behind its 6-byte entry (a0 at it) with the script
// running (+18 bit 3).
inline void GoOnBehindCall() {
  CedarCpuState& c = cedar_cpu;
  wr8(c.a1 + kObjControl, rd8(c.a1 + kObjControl) | kCtlScript);
  c.a0 += 6;
  c.resume = cedar_resume_script_continue;
}

// The stand-in's data file as the boot task read it (walk_data.h's
// layout).
const uint8_t* Data();
// The boss arena's stage events, each frame before the layers' refresh.
inline constexpr uint32_t kWrArenaShake = 0xd7a6, kWrArenaClosing = 0xd7a7;  // ours, in the stage's work
inline constexpr uint8_t kArenaStage = 5, kArenaClosingFrames = 120;
inline constexpr int8_t kArenaShake = 2;
void ArenaEvents();
// Stage 5's way into its second area (program4_areas.cpp): the hero at
// the first area's end (x kFirstAreaEnd) moves the record on and asks the
// stage flow to load it (kWrAreaOnward); in the second area the hero's
// start and the view's first place.
inline constexpr int16_t kFirstAreaEnd = 5200;
void AreaOnward();
bool AreaStart();
void AreaCamera();
// The camera's x for the hero's x in the second area and on stage 7's top
// ground (but while its boss fights), which (unlike the walk's) follows
// him back to the left too, keeping him 128 into the view.
int32_t AreaCameraBack(int32_t hero, int32_t camera);

// One sprite entry {x, y, code, attribute} onto this frame's queue (256 at
// most; the rest are dropped).
void Queue(int32_t x, int32_t y, uint16_t code, uint16_t attribute);
// Picture p of the title art with its bottom left at the screen place
// (x, y); a picture leaving the screen is still queued (the renderer
// clips).
void QueuePicture(int picture, int32_t x, int32_t y);
// A line of the 16 x 16 font (big) or the 8 x 8 font from screen (x, y).
void QueueText(const char* text, int32_t x, int32_t y, bool big);
// This frame's queue into the sprite table at image offset `table`,
// entries 0-159 (the rest cleared); a later frame's first picture empties
// the queue. AppendQueue puts it from entry `first` on (up to entry 159);
// the entry after it.
void WriteQueue(uint32_t table);
uint32_t AppendQueue(uint32_t table, uint32_t first);
// Sprite entries from 160 on are the sprite messages'.
inline constexpr uint32_t kMessageEntries = 160;
// The screen place of a block's world place (x, y): x from scroll position
// 2, y upward from the view's bottom.
int32_t ScreenX(int32_t x);
int32_t ScreenY(int32_t y);
// The palettes of group 0 the fonts use as sprites.
inline constexpr uint16_t kPalBigText = 24, kPalSmallText = 25;

// The strike of the families (program4.cpp's touch and contact tests,
// the walk's creatures, stage/walk_objects.cpp): the player's +8 bit 2, the hit his control
// chain takes, unless he cannot be struck now: hit or dying already,
// blinking after a hit, untouchable, or held by a mode action.
bool HeroGuarded();
void StrikeHero();
// Set by the tests' driver: nothing of the families strikes the player.
extern bool strike_guard;

// Told each score added (program4.cpp's score add): the object a1 named,
// the score code, and the player's score before and after (null: nobody).
extern void (*score_observer)(uint32_t object, uint32_t code, uint32_t before, uint32_t after);

}  // namespace cedar_standin
