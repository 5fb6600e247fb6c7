// The small accessors the play code's files share: bytes and words of the
// work image, fields of an object record, a sound code into the queue, and
// the fields of the object record the play code names.
#pragma once

#include <cstdint>

#include "titles/hazel/system/work_memory.h"

namespace hazel_play {

inline uint8_t Rd(uint16_t a) { return hazel_work.Read8(a); }
inline void Wr(uint16_t a, uint8_t v) { hazel_work.Write8(a, v); }
inline uint16_t Rd16(uint16_t a) { return hazel_work.Read16(a); }
inline void Wr16(uint16_t a, uint16_t v) { hazel_work.Write16(a, v); }
inline uint8_t Field(uint16_t record, uint16_t field) { return hazel_work.Read8(uint16_t(record + field)); }
inline void SetField(uint16_t record, uint16_t field, uint8_t v) { hazel_work.Write8(uint16_t(record + field), v); }
inline uint16_t Field16(uint16_t record, uint16_t field) { return hazel_work.Read16(uint16_t(record + field)); }
inline void SetField16(uint16_t record, uint16_t field, uint16_t v) { hazel_work.Write16(uint16_t(record + field), v); }
// 1 added to (taken from) a byte, wrapping.
inline void Inc(uint16_t a) { Wr(a, uint8_t(Rd(a) + 1)); }
inline void Dec(uint16_t a) { Wr(a, uint8_t(Rd(a) - 1)); }

// A sound code into the sound-command queue.
inline void Sound(uint8_t code) {
  hazel_reg_a = code;
  hazel_sound_queue_put();
}

inline bool InGame() { return hazel_work.Read8(hazel_addr::kGameRunning) != 0; }

// Object record fields beyond the shared ones of hazel_obj.
inline constexpr uint16_t kHits = 12, kExplosion = 13, kScoreIndex = 14, kWaveBonus = 15, kItemTemplate = 16,
                          kFrameCount = 16, kStepCount = 17, kAnimIndex = 18, kStepCountdown = 19, kSpeed = 20,
                          kHitter = 22, kWaveLeft = 23, kDirection = 24, kAim = 25, kAnimScript = 26, kPopup = 28,
                          kMotion = 30;
// States of a record.
inline constexpr uint8_t kFree = 0, kLive = 0x80, kDying = 0xC0, kPopupOwner = 0xE0;
// Flags (+9).
inline constexpr uint8_t kNoContact = 0x01, kNoShotHit = 0x02, kBombProof = 0x04, kCarrier = 0x08,
                         kWaveScore = 0x10, kWaveMember = 0x20, kGround = 0x40, kLarge = 0x80;

// The object areas.
inline constexpr uint16_t kSpecials = 0xF380, kSmallObjects = 0xF400, kBullets = 0xF800, kStageObjects = 0xFA00;
inline constexpr uint16_t kKindCounters = 0xE400;
inline constexpr uint8_t kBulletKind = 252;

}  // namespace hazel_play
