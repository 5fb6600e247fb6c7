// GINKGO's form of the program's sound driver, over the same 64 code
// records as SEQUOIA's (titles/sequoia/sound/sound_driver.h): its extra
// effect is code 46, its music codes run 32-37 and from 38 on (38 and 37
// share track 5), its remix replaces two tracks, and its pause keeps the
// effects of codes 7, 11 and 24 sounding. The music container's track table
// gives each track's size and follow-up.
#pragma once

#include <cstdint>

#include "shell/sound/sound_config.h"

inline constexpr int32_t kGinkgoTracks = 20;

// The sound id of an effect code (1-30: code - 1, 46: 30), -1 for others.
int32_t ginkgo_effect_index(int32_t code);
// The track a music code plays (the code as a signed byte), -1 for none:
// with the remix on 32 and 41 give 18 and 19, else 32-37 give 0-5 and from
// 38 on code - 33; below 32 none.
int32_t ginkgo_music_track(int32_t code);

// The driver, the code taken as an unsigned byte: 0 stops everything, 31
// the effects, 63 the music, 1-30 and 46 play effects, any other code
// plays music.
void ginkgo_sound_driver(int32_t code);
void ginkgo_sound_play_effect(int32_t code);
void ginkgo_sound_play_music(int32_t code);
void ginkgo_sound_stop_code(int32_t code);
void ginkgo_sound_stop_effects();
void ginkgo_sound_stop_music();
void ginkgo_sound_stop_all();
// Every code stopped but 7, 11 and 24, whose effects keep sounding.
void ginkgo_sound_stop_except_kept();
void ginkgo_sound_reset();

// The bytes of a track and its follow-ups over `table` of kGinkgoTracks
// rows; 0 from track 20 on (and for a negative track).
uint32_t ginkgo_bgm_chain_size(const TrackRecord* table, int32_t track);
