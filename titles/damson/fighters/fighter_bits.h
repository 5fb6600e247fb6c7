// What the fighters' code reads and does on every move: the current
// player, the frame's mark and closing sign, the decoded strength, a sound
// on the player, the landing test of a falling player, the hit stop of both
// players and a speed against the facing.
#pragma once

#include <cstdint>

#include "titles/damson/player/hit_rules.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace fgt {

inline PlayerWork& Me() { return *AsPlayer(cur_work()); }
inline uint8_t Mark(const PlayerWork& p) { return uint8_t(p.work.frame_attr & 0xFF); }
inline uint8_t Mark(const WorkRecord& w) { return uint8_t(w.frame_attr & 0xFF); }
// The frame attribute's high byte (a second mark some moves read).
inline uint8_t High(const WorkRecord& w) { return uint8_t(uint16_t(w.frame_attr) >> 8); }
inline bool Closing(const PlayerWork& p) { return p.work.frame_attr < 0; }
inline uint8_t Strength(const PlayerWork& p) { return p.attack_strength < 3 ? p.attack_strength : 2; }
inline void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
inline bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }
inline void BothStopped(PlayerWork& p, uint8_t frames = 12) { p.hit_stop = p.opponent->hit_stop = frames; }
// An 8.8 speed away from the facing (negative when facing +x).
inline int16_t Away(const PlayerWork& p, int16_t v) { return int16_t(p.work.facing != 0 ? -v : v); }

}  // namespace fgt
