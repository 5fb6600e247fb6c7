// JUNIPER's sound glue: the sound bank the effects key their tones from,
// the stream-audio and sequence music as the shell's music calls, the
// stream's volume ramp, the program's music start and end, and the effect
// triggers.
#pragma once

#include <cstdint>

// The bank row (-1 when the header was refused) and the sequence number (1
// once the bank is open).
extern int16_t juniper_bank_handle;
extern int16_t juniper_sequence_number;
// The stream: its fade level (0 .. the music volume), the playing and
// stopped flags, the blank-seen flag the vertical-blank hook sets, and the
// position a stop saves (0 here).
extern int32_t juniper_stream_level;
extern int32_t juniper_stream_playing;
extern int32_t juniper_stream_stopped;
extern int32_t juniper_blank_seen;
extern uint32_t juniper_saved_position;

// The stream file's name, its channel filter and read mode: they only pass
// through the disc library's calls, which have no effect here.
inline constexpr const char* kJuniperStreamName = "\\JUNIPER\\PKJZQ.XA;1";
inline constexpr uint8_t kJuniperStreamFilter[2] = {1, 0};
inline constexpr uint8_t kJuniperStreamMode = 200;

// Disc-control commands the port serves.
inline constexpr uint8_t kCdPause = 9;
inline constexpr uint8_t kCdReadStream = 27;

// Registers the bank header (`header`, `length` bytes); -1 leaves the rest
// undone.
void juniper_sound_bank_open(const uint8_t* header, uint32_t length);
void juniper_stream_init();
// 9 pauses the music, 27 resumes a paused track or plays track 0; 1 for
// those, 0 (nothing done) for every other command.
int32_t juniper_cd_control(uint8_t command, const uint8_t* parameter, uint8_t* result);
void juniper_stream_fade_in();
void juniper_stream_stop_step();
void juniper_stream_fade_out();
void juniper_music_stop();
void juniper_sequence_play();
// The music volume call (the shell's BgmSetVolume).
void juniper_set_music_volume(int32_t volume);

// The program's music start (nothing in the attract) and end.
void juniper_music_start();
void juniper_music_end();

// The effect triggers: each keys its tone of the bank at note 60 with the
// effect volume pair on a free voice.
void juniper_sound_special_hit();
void juniper_sound_explosion();
void juniper_sound_enemy_hit();
void juniper_sound_destroyed();
void juniper_sound_shot();
void juniper_sound_extra_ship();
void juniper_sound_bomb();
void juniper_sound_none();

// Back to the start (tests).
void juniper_sound_reset();
