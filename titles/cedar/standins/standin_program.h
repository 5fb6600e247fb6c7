// The stand-in program's pieces (standin_program.cpp: the reset, the
// sound ring, the title; standin_walk.cpp: the walk and its creatures).
#pragma once

#include <cstdint>

namespace cedar_standin {

// The player object in work RAM: +8 state (bit 0 active), +22 y speed,
// +44 mode, +0x2e stage, +0x2f area; the walk keeps its own state in
// fields a checkpoint carries: +56 past half way, +59 stomps, +60 the
// hero's x, +88 the score (BCD, most significant digits first). It lies
// above the object pools.
inline constexpr uint32_t kPlayerObject = 0xe000;
inline constexpr uint32_t kPlayerMode = 44, kPlayerHalfWay = 56, kPlayerStomps = 59, kPlayerX = 60, kPlayerScore = 88;

// Pushes a sound code into the ring (through cedar_snd_push).
void Sound(uint16_t code);
// Sleeps the calling task for n frames.
void Wait(uint8_t frames);
// The input bytes of player 1: now and the frame before.
uint8_t InputNow();
uint8_t InputBefore();
// Whether START was newly pressed on pad 1 this frame.
bool StartPressed();

// Layer 1's text: clears the layer, writes a line.
void ClearText();
void Text(int col, int row, const char* s, int palette);
void BigText(int col, int row, const char* s, int palette);
void TextCell(int col, int row, uint16_t code, int palette);

// A sprite-table entry (x, y in arcade pixels) and an empty one.
void Sprite(int index, int x, int y, uint16_t code, uint16_t attribute);
void ClearSprites();

// The work-RAM scroll words of layers 1-3.
void Scroll(int layer, int x, int y);

// The walk: runs until the pass ends (the goal reached, or a quit).
void Walk();

// The stage the walk goes through (standin_stage.cpp): its streamed
// graphics, graphics banks and objects. StageStart once the player record
// holds the stage; StageFrame once a frame after the hero moved, with the
// view's left edge in world pixels.
void StageStart();
void StageFrame(int camera, int frame);
// The hero against an object whose middle is (x, y) in world pixels:
// 0 apart, 1 stomped from above (the hero bounces), 2 touched (a harmful
// one knocks him back).
int HeroTouch(int x, int y, int half_w, int half_h, bool harmful);
// A sprite's arcade x for a world x.
int ArcadeX(int world);
// The gems the hero has picked up.
extern int gems_taken;

// Sound codes.
inline constexpr uint16_t kMusicTitle = 0, kMusicWalk = 1, kMusicGoal = 25;
inline constexpr uint16_t kSoundJump = 49, kSoundStomp = 50, kSoundBump = 51, kSoundStart = 52, kSoundHop = 53,
                          kSoundChirp = 54, kSoundBell = 55;
inline constexpr uint16_t kSoundGem = kSoundChirp, kSoundLantern = kSoundBell;

}  // namespace cedar_standin
