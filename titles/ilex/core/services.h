// The game program's three ways out: service requests into a ring of 32
// 16-bit entries (command in the high byte, argument in the low; 0xFFFF
// empty), sound codes into a ring of 64 bytes (one code leaves it a game
// frame), and a two-byte shift register for random bytes. Neither ring
// tests for a full ring: 32 requests without a read overwrite their
// entries, 64 codes without a read make the sound ring look empty again.
// Besides: the routine that hides every sprite, the coin sound, and one
// routine for each fixed sound code the game queues.
#pragma once

#include <cstdint>

namespace ilexmap {
inline constexpr uint32_t kRndHi = 0x006E, kRndLo = 0x006F, kRndLast = 0x0070;
inline constexpr uint32_t kSpriteListBytes = 384;  // 0x1E00-0x1F7F
}  // namespace ilexmap

void PushServiceRequest(uint16_t request);
// PushSoundCode is declared with the frame's steps (core/program.h).
void QueueSoundCode(uint8_t code);       // only while demo_sound or in_game is nonzero
void PushSoundCodeSpaced(uint8_t code);  // the code, then the filler 0xFF
uint8_t ArcadeRandom();
// The seed the boot step gives the register.
void ilex_seed_random();
inline constexpr uint8_t kIlexSeedHi = 0x87, kIlexSeedLo = 0xCD;

void ilex_hide_all_sprites();
void ilex_coin_sound();

// The fixed-code routines: one a row of the table, named by the code(s) it
// queues (gated: QueueSoundCode; spaced: PushSoundCodeSpaced).
enum class IlexSoundPush : uint8_t { kGated, kSpaced };
enum class IlexSoundExtra : uint8_t {
  kNone,
  kPattern0,       // vibration pattern 0 after the code
  kShortRumble,    // after the code: motor 1, 8 frames, level 80
  kLockPattern1,   // music_lock set first; vibration pattern 1 after
  kStopPattern1,   // play_flag cleared and music_lock set first; pattern 1 after
  kLoopOffRumble,  // loop_sound cleared first; after: motor 1, 60 frames, level 140
};
struct IlexFixedSound {
  uint8_t codes[3];
  uint8_t count;
  IlexSoundPush push;
  IlexSoundExtra extra;
};
// The rows, in the table's order; ilex_fixed_sound(i) runs row i.
extern const IlexFixedSound kIlexFixedSounds[];
extern const int32_t kIlexFixedSoundRows;
void ilex_fixed_sound(int32_t row);
// The named routines the game's steps call.
void ilex_sound_0();
void ilex_sound_58();
void ilex_sound_1();  // and vibration pattern 0
void ilex_sound_6();
void ilex_sound_7_8();
void ilex_sound_12();  // and the short rumble
void ilex_sound_game_over();   // 63, 0, 47 with the music lock
void ilex_sound_all_over();    // 63, 0, 49, the play flag cleared too
void ilex_sound_59();          // the loop sound off, the long rumble
// Any other single code of the table (gated or spaced as the table says);
// false for a code no row queues alone.
bool ilex_sound_code(uint8_t code);
