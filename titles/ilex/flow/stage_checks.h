// ILEX's stage checks: the stage clock (its midpoint, its tick every 64
// frames, the hurry tune at 15 seconds, the death at 0), the extends by
// score, the rank's slow rise, the one-way scroll floors; and the
// collision frame (the end of the hit blink, the hit tests by odd and even
// frames, the fall out of the view).
#pragma once

#include <cstdint>

namespace ilexcheck {
inline constexpr uint32_t kExtendStep = 0x0063, kRankFraction = 0x009B, kStageMusic = 0x00BD;
inline constexpr uint32_t kCameraMinX = 0x0058, kCameraMinY = 0x005E;
// The hurry tune plays on this voice.
inline constexpr int32_t kHurryVoice = 21;
}  // namespace ilexcheck

void StageClockFrame();
void CheckClockMidpoint();
void StageClockTick();
void CheckExtend();
// 1 when an extend was given.
int32_t AwardExtendIfReached();
void AdvanceExtendScore();
void RaiseRank();
void FollowScrollFloor();
void StageCollisionFrame();
void EndPlayerBlink();
void CheckPlayerFall();

