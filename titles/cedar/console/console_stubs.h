// Entry points of the earlier console's libraries that CEDAR's program and
// its library emulation still call, with nothing to drive on the handheld:
// each does nothing and answers the value on which its caller takes its
// normal path (complete for the drive, accepted for commands). The key-off
// by mask, which has an effect, lives with the console sound.
//
// The disc and sound entries that the request queue and the stream player
// drive are reached through a table, so that a test can put a scripted drive
// in their place.
#pragma once

#include <cstdint>

// The drive's callbacks: (interrupt status, result bytes).
using CedarCdCallback = void (*)(int32_t status, uint8_t* result);

// Disc drive.
int cedar_cd_init_stub();                   // 0
int cedar_cd_reinit_stub(int mode);         // 0
// 2 (complete); the status byte is left as it is.
int cedar_cd_sync_stub(int mode, uint8_t* status);
int cedar_cd_status_stub(int mode);         // 0
int cedar_cd_ready_stub(int mode, uint8_t* result);  // 0: no data
int cedar_cd_control_stub(uint8_t command, const uint8_t* param, uint8_t* result);  // 1: accepted
int cedar_cd_control_f_stub(uint8_t command, const uint8_t* param);  // 0
int cedar_cd_mix_stub();                    // 0
uint8_t* cedar_cd_pos_stub(int32_t sector, uint8_t* position);  // no position
int32_t cedar_cd_search_stub(const uint8_t* position);          // 0
int cedar_cd_get_sector_stub(void* destination, int32_t words);  // 0
CedarCdCallback cedar_cd_ready_callback_stub(CedarCdCallback callback);  // no previous one
CedarCdCallback cedar_cd_sync_callback_stub(CedarCdCallback callback);   // its argument
CedarCdCallback cedar_cd_read_callback_stub(CedarCdCallback callback);   // its argument
int cedar_cd_debug_stub(int level);  // 0
void cedar_cd_reset_stub();

// Sound processor.
struct CedarVoiceAttr {
  uint32_t voice_bits;
  uint32_t mask;
  int16_t volume_left, volume_right;
  uint16_t pitch;
  uint16_t note;
  uint32_t address;
  uint16_t envelope1, envelope2;
  int32_t attack_mode, sustain_mode, release_mode;
  uint16_t attack, decay, sustain, release, sustain_level;
};
struct CedarCommonAttr {
  uint32_t mask;
  int16_t volume_left, volume_right;
  int32_t value;
  int32_t mode;
};
struct CedarReverbAttr {
  uint32_t mode;
  int32_t a, b, c, d, e;
};
// One entry of the library's voice table (the stream's voices).
struct CedarVoiceTableEntry {
  uint32_t address;
  uint32_t size;
  int32_t mode;
};
using CedarSpuHandler = void (*)();
using CedarSpuEventHandler = void (*)(int32_t event);

void cedar_spu_init_stub();
int cedar_spu_init_count_stub(int count);            // 0
int cedar_spu_transfer_mode_stub(int mode);          // 0
int cedar_spu_transfer_addr_stub(uint32_t address);  // 0
int cedar_spu_addr_stub(uint32_t address);           // -1
int cedar_spu_wait_stub();                           // -1
int cedar_snd_call_stub(int value);                  // -1
int cedar_spu_transfer_status_stub(int mode);        // 0: not finished
int cedar_spu_write_stub(const void* data, uint32_t size);  // 0
int cedar_spu_write_next_stub();                     // 0
int cedar_spu_work_addr_stub(uint32_t address);      // 0
int32_t cedar_spu_malloc_stub(uint32_t address, uint32_t size);  // 0
void cedar_spu_free_stub(uint32_t address);
CedarVoiceTableEntry* cedar_spu_voice_table_stub(int mode);  // no table
void cedar_spu_voice_attr_stub(const CedarVoiceAttr* attr);
void cedar_voice_volume_stub(int voice, int left, int right);
// The start-up's master volume (0x3f80 on both sides).
void cedar_spu_master_volume_stub(int volume);
void cedar_spu_voice_pitch_stub(int voice, int pitch);
void cedar_spu_voice_note_stub(int voice, int note);
void cedar_spu_voice_envelope_stub(int voice, int32_t* value);  // the value stays as it is
int cedar_spu_reverb_voices_stub(int on, uint32_t voices);  // 0
int cedar_spu_key_stub(int on, uint32_t voices);            // 0
int cedar_spu_reverb_stub(int on);                          // 0
int cedar_spu_reverb_out_stub(int on);                      // 0
int cedar_spu_reverb_attr_stub(const CedarReverbAttr* attr);  // 0
void cedar_spu_common_attr_stub(const CedarCommonAttr* attr);
CedarSpuEventHandler cedar_spu_transfer_handler_stub(CedarSpuEventHandler handler);  // the handler
CedarSpuHandler cedar_spu_buffer_handler_stub(CedarSpuHandler handler);              // the handler
CedarSpuHandler cedar_spu_stream_end_handler_stub(CedarSpuHandler handler);          // the handler
int cedar_spu_voice_start_stub(int mode, uint32_t voices);  // 0
int cedar_spu_transfer_stop_stub();                         // 0

// Memory card and its kernel events.
int cedar_event_open_stub(uint32_t event_class, uint32_t spec, int32_t mode, void* handler);  // 0
void cedar_event_clear_stub(uint32_t event_class, uint32_t spec);
int cedar_event_enable_stub(int32_t event);  // 0
int cedar_event_close_stub(int32_t event);   // 0
int cedar_event_test_stub(int32_t event);    // 0: not happened
void cedar_card_init_stub(int value);
// The card operations of the console-version save screens.
void cedar_card_start_stub();
void cedar_card_stop_stub();
void cedar_card_bu_init_stub();
int cedar_card_info_stub(int32_t channel);      // 0
int cedar_card_load_stub(int32_t channel);      // 0
int cedar_card_clear_stub(int32_t channel);     // 0
int cedar_card_format_stub(const char* device);  // 0
int cedar_card_open_stub(const char* name, int32_t mode);             // 0
int cedar_card_read_stub(int file, void* data, int32_t bytes);        // 0
int cedar_card_write_stub(int file, const void* data, int32_t bytes); // 0
int cedar_card_close_stub(int file);                                  // 0
void* cedar_card_first_file_stub(const char* wildcard, void* entry);  // no file (null)

// The card entries the save screens' card steps call, with the event test
// they poll; a test can put a card of its own in their place.
struct CedarCardCalls {
  int (*event_open)(uint32_t event_class, uint32_t spec, int32_t mode, void* handler);
  int (*event_test)(int32_t event);  // 1 when the event has happened
  int (*info)(int32_t channel);
  int (*format)(const char* device);
  int (*open)(const char* name, int32_t mode);
  int (*read)(int file, void* data, int32_t bytes);
  int (*write)(int file, const void* data, int32_t bytes);
  int (*close)(int file);
};
extern const CedarCardCalls kCedarCardFixedAnswers;
const CedarCardCalls& cedar_card_calls();
// Null puts the fixed answers back.
void cedar_set_card_calls(const CedarCardCalls* calls);

// Display, system and threads.
int cedar_frame_wait_stub(int mode);  // 0 at once
void cedar_vblank_hook_stub();
int cedar_startup_stub();             // 0
int cedar_display_mode_stub();        // 0
int cedar_task_end_stub(int32_t task);  // 0
int cedar_task_return_stub();         // 0
void cedar_error_stub(int32_t code, int32_t detail);
void cedar_pad_call_stub(int a, int b, int c, int d);
void cedar_data_error_stub();

// Pad library entries the controller emulation calls.
void cedar_pad_start_stub();
void cedar_pad_stop_stub();
void cedar_pad_act_block_stub(int32_t port, uint8_t* block, int32_t size);

// The disc and sound entries that the request queue, the disc check and the
// stream player call.
struct CedarConsoleCalls {
  int (*cd_sync)(int mode, uint8_t* status);
  int (*cd_control)(uint8_t command, const uint8_t* param, uint8_t* result);
  int (*cd_control_f)(uint8_t command, const uint8_t* param);
  int (*cd_status)(int mode);
  int (*cd_ready)(int mode, uint8_t* result);
  int (*cd_get_sector)(void* destination, int32_t words);
  int (*cd_reinit)(int mode);
  CedarCdCallback (*cd_ready_callback)(CedarCdCallback callback);
  CedarCdCallback (*cd_sync_callback)(CedarCdCallback callback);
  CedarCdCallback (*cd_read_callback)(CedarCdCallback callback);
  uint8_t* (*cd_pos)(int32_t sector, uint8_t* position);
  int32_t (*cd_search)(const uint8_t* position);
  int32_t (*spu_malloc)(uint32_t address, uint32_t size);
  int (*spu_transfer_status)(int mode);
};
extern const CedarConsoleCalls kCedarFixedAnswers;
const CedarConsoleCalls& cedar_console();
// Null puts the fixed answers back.
void cedar_set_console(const CedarConsoleCalls* calls);

// Disc commands.
enum : uint8_t {
  kCdNop = 1,
  kCdSetLoc = 2,
  kCdPlay = 3,
  kCdReadN = 6,
  kCdStop = 8,
  kCdPause = 9,
  kCdSetFilter = 13,
  kCdSetMode = 14,
  kCdGetLocP = 16,
  kCdSeekL = 21,
  kCdSeekP = 22,
  kCdReadS = 27,
};
// Sync answers and the data-ready status.
inline constexpr int kCdComplete = 2;
inline constexpr int kCdError = 5;
inline constexpr int kCdDataReady = 1;
