// The earlier console's library entries of the later port titles' programs
// that the port does not need, with the fixed answers the programs see (the
// graphics ones beside the layer's own in display.h), and the port's music
// start.
//
// The programs' sound calls are the shell's facade under its own names:
// snd_init SoundInit, snd_update SoundUpdate, snd_term SoundTerm,
// snd_bgm_stop BgmStop, snd_se_playing SeIsEffectPlaying, snd_bgm_pause
// BgmPause, snd_bgm_resume BgmResume, snd_bgm_volume BgmSetVolume,
// snd_se_play SePlayAuto, snd_se_stop SeStopById, snd_se_volume SeSetVolume,
// snd_se_stop_all SeStopAll (shell/sound/sound.h).
//
// The memory-card entries have no place here: the games keep their state
// in the shell's checkpoint, and no card flow of theirs is run.
#pragma once

#include <cstdint>

#include "portlayer/prim.h"
#include "shell/sound/sound.h"

// Music track `track` of the title's music file (or of the file at `path`),
// never remapped by the title's SOUND REMIX setting; 0, or -1 when the
// music thread cannot be started. `value` is not used.
inline int32_t BgmPlayTrack(int32_t track, const char* path, int32_t /*value*/) {
  return BgmStartTrack(track, path);
}

// Graphics.
inline int32_t gpu_init_stub(int32_t) { return 0; }
inline void gpu_nop_image() {}
inline void gpu_nop_clut() {}
inline void gpu_nop_start(const void*, int32_t, const VramRect*, int32_t, int32_t) {}

// The programs' other library calls.
inline void psx_nop_1() {}
inline void psx_nop_2() {}
inline void psx_nop_3() {}
inline void psx_nop_4() {}
inline void psx_nop_5() {}
inline void psx_nop_6() {}
inline void psx_nop_7() {}
inline void psx_nop_8() {}
inline void psx_nop_9() {}
inline void psx_nop_10() {}
inline int32_t psx_zero_1() { return 0; }
inline int32_t psx_zero_2() { return 0; }
inline int32_t psx_zero_3() { return 0; }
inline int32_t psx_zero_4() { return 0; }
inline int32_t psx_zero_5() { return 0; }
inline int32_t psx_zero_6() { return 0; }
inline int32_t psx_zero_7() { return 0; }
inline int32_t psx_zero_8() { return 0; }
inline int32_t psx_zero_9() { return 0; }
inline int32_t psx_zero_10() { return 0; }
inline int32_t psx_zero_11() { return 0; }
inline int32_t psx_zero_12() { return 0; }
inline int32_t psx_arg_1(int32_t value) { return value; }

// The pad library's: a pad always answers.
inline int32_t pad_one_1() { return 1; }
inline void pad_nop_1() {}
inline int32_t pad_one_2() { return 1; }
inline void pad_nop_2() {}

// The sound library's.
inline void snd_nop_1() {}
inline void snd_nop_2() {}
inline void snd_nop_3() {}
inline void snd_nop_4() {}
inline void snd_nop_5() {}
inline void snd_nop_6() {}
inline void snd_nop_7() {}
inline void snd_nop_8() {}
inline void snd_nop_9() {}
inline void snd_nop_10() {}
inline int32_t snd_zero_1() { return 0; }
inline int32_t snd_zero_2() { return 0; }
inline int32_t snd_zero_3() { return 0; }
