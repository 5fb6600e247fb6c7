/*
 * Answers the console library's calls with constants and keeps two replaceable tables, one for
 * disc and sound entries and one for the memory card. Code that calls through cedar_console() or
 * cedar_card_calls() follows whatever table is set, while a direct call to a stub, as
 * cedar_snd_init makes, gets the constant regardless. The two tables are switched independently,
 * and both start on the fixed answers. The stubs keep no state and write nothing through the
 * pointers they receive.
 */
#include "titles/cedar/console/console_stubs.h"

namespace {

// The address of a namespace-scope table is a constant, so these pointers are set before any
// dynamic initialiser runs, even though the tables are defined further down.
const CedarConsoleCalls* g_console = &kCedarFixedAnswers;
const CedarCardCalls* g_card = &kCedarCardFixedAnswers;

}  // namespace

// ---- Disc drive -----------------------------------------------------------------

int cedar_cd_init_stub() { return 0; }
int cedar_cd_reinit_stub(int) { return 0; }
int cedar_cd_sync_stub(int, uint8_t*) { return kCdComplete; }
int cedar_cd_status_stub(int) { return 0; }
int cedar_cd_ready_stub(int, uint8_t*) { return 0; }
// Accepted is 1 here but cedar_cd_control_f_stub answers 0, so the two results cannot be tested
// alike. The result bytes stay as the caller left them.
int cedar_cd_control_stub(uint8_t, const uint8_t*, uint8_t*) { return 1; }
int cedar_cd_control_f_stub(uint8_t, const uint8_t*) { return 0; }
int cedar_cd_mix_stub() { return 0; }
// Returns null rather than the buffer passed in, which is not filled; a caller needing a position
// must test the result.
uint8_t* cedar_cd_pos_stub(int32_t, uint8_t*) { return nullptr; }
int32_t cedar_cd_search_stub(const uint8_t*) { return 0; }
int cedar_cd_get_sector_stub(void*, int32_t) { return 0; }
CedarCdCallback cedar_cd_ready_callback_stub(CedarCdCallback) { return nullptr; }
// Handing the argument back means that a caller which saves the result as the previous callback
// has saved the one it just passed. The ready variant above gives null instead.
CedarCdCallback cedar_cd_sync_callback_stub(CedarCdCallback callback) { return callback; }
CedarCdCallback cedar_cd_read_callback_stub(CedarCdCallback callback) { return callback; }
int cedar_cd_debug_stub(int) { return 0; }
void cedar_cd_reset_stub() {}

// ---- Sound processor ----------------------------------------------------------------

void cedar_spu_init_stub() {}
int cedar_spu_init_count_stub(int) { return 0; }
int cedar_spu_transfer_mode_stub(int) { return 0; }
int cedar_spu_transfer_addr_stub(uint32_t) { return 0; }
int cedar_spu_addr_stub(uint32_t) { return -1; }
int cedar_spu_wait_stub() { return -1; }
int cedar_snd_call_stub(int) { return -1; }
// A loop that waits for a nonzero answer would not end on this value; poll it once a pass instead.
int cedar_spu_transfer_status_stub(int) { return 0; }
int cedar_spu_write_stub(const void*, uint32_t) { return 0; }
int cedar_spu_write_next_stub() { return 0; }
int cedar_spu_work_addr_stub(uint32_t) { return 0; }
int32_t cedar_spu_malloc_stub(uint32_t, uint32_t) { return 0; }
void cedar_spu_free_stub(uint32_t) {}
// Null, so test the result before indexing a voice.
CedarVoiceTableEntry* cedar_spu_voice_table_stub(int) { return nullptr; }
// The attributes built by cedar_snd_note_start stop here; the audible part of a note comes from
// its SePlay call.
void cedar_spu_voice_attr_stub(const CedarVoiceAttr*) {}
void cedar_voice_volume_stub(int, int, int) {}
void cedar_spu_master_volume_stub(int) {}
void cedar_spu_voice_pitch_stub(int, int) {}
void cedar_spu_voice_note_stub(int, int) {}
void cedar_spu_voice_envelope_stub(int, int32_t*) {}
int cedar_spu_reverb_voices_stub(int, uint32_t) { return 0; }
int cedar_spu_key_stub(int, uint32_t) { return 0; }
int cedar_spu_reverb_stub(int) { return 0; }
int cedar_spu_reverb_out_stub(int) { return 0; }
int cedar_spu_reverb_attr_stub(const CedarReverbAttr*) { return 0; }
void cedar_spu_common_attr_stub(const CedarCommonAttr*) {}
// The handler is returned but neither stored nor called, so work that waits for it to run does not
// happen. The two handler stubs below behave the same way.
CedarSpuEventHandler cedar_spu_transfer_handler_stub(CedarSpuEventHandler handler) { return handler; }
CedarSpuHandler cedar_spu_buffer_handler_stub(CedarSpuHandler handler) { return handler; }
CedarSpuHandler cedar_spu_stream_end_handler_stub(CedarSpuHandler handler) { return handler; }
int cedar_spu_voice_start_stub(int, uint32_t) { return 0; }
int cedar_spu_transfer_stop_stub() { return 0; }

// ---- Memory card and kernel events ----------------------------------------------------

int cedar_event_open_stub(uint32_t, uint32_t, int32_t, void*) { return 0; }
void cedar_event_clear_stub(uint32_t, uint32_t) {}
int cedar_event_enable_stub(int32_t) { return 0; }
int cedar_event_close_stub(int32_t) { return 0; }
// No event is ever reported, so a wait on one needs its own limit or a replaced card table.
int cedar_event_test_stub(int32_t) { return 0; }
void cedar_card_init_stub(int) {}
void cedar_card_start_stub() {}
void cedar_card_stop_stub() {}
void cedar_card_bu_init_stub() {}
int cedar_card_info_stub(int32_t) { return 0; }
int cedar_card_load_stub(int32_t) { return 0; }
int cedar_card_clear_stub(int32_t) { return 0; }
int cedar_card_format_stub(const char*) { return 0; }
int cedar_card_open_stub(const char*, int32_t) { return 0; }
// Reports 0 and leaves the data buffer untouched, so its earlier contents must not be taken for
// card data.
int cedar_card_read_stub(int, void*, int32_t) { return 0; }
int cedar_card_write_stub(int, const void*, int32_t) { return 0; }
int cedar_card_close_stub(int) { return 0; }
void* cedar_card_first_file_stub(const char*, void*) { return nullptr; }

// ---- Display, system and threads -------------------------------------------------------

int cedar_frame_wait_stub(int) { return 0; }
void cedar_vblank_hook_stub() {}
int cedar_startup_stub() { return 0; }
// cedar_snd_init stores this 0 as its display mode.
int cedar_display_mode_stub() { return 0; }
int cedar_task_end_stub(int32_t) { return 0; }
int cedar_task_return_stub() { return 0; }
void cedar_error_stub(int32_t, int32_t) {}
void cedar_pad_call_stub(int, int, int, int) {}
void cedar_data_error_stub() {}

// ---- Pad library --------------------------------------------------------------------------

void cedar_pad_start_stub() {}
void cedar_pad_stop_stub() {}
void cedar_pad_act_block_stub(int32_t, uint8_t*, int32_t) {}

// ---- The table ----------------------------------------------------------------------------

const CedarConsoleCalls kCedarFixedAnswers = {
    cedar_cd_sync_stub,          cedar_cd_control_stub,        cedar_cd_control_f_stub,
    cedar_cd_status_stub,        cedar_cd_ready_stub,          cedar_cd_get_sector_stub,
    cedar_cd_reinit_stub,        cedar_cd_ready_callback_stub, cedar_cd_sync_callback_stub,
    cedar_cd_read_callback_stub, cedar_cd_pos_stub,            cedar_cd_search_stub,
    cedar_spu_malloc_stub,       cedar_spu_transfer_status_stub,
};

// The pointer cannot be null, because the setter replaces null with the fixed table. Fetch the
// reference anew for use after a switch, since one kept from before still names the old table.
const CedarConsoleCalls& cedar_console() { return *g_console; }

// Only the pointer is kept, so the caller's table must outlive its use here; pass null before it
// goes away.
void cedar_set_console(const CedarConsoleCalls* calls) { g_console = calls != nullptr ? calls : &kCedarFixedAnswers; }

// The entries are matched by position with the struct's fields. event_test and info have the same
// signature, so exchanging them would compile and misroute the calls.
const CedarCardCalls kCedarCardFixedAnswers = {
    cedar_event_open_stub, cedar_event_test_stub, cedar_card_info_stub,  cedar_card_format_stub, cedar_card_open_stub,
    cedar_card_read_stub,  cedar_card_write_stub, cedar_card_close_stub,
};

const CedarCardCalls& cedar_card_calls() { return *g_card; }

// The lifetime rule of cedar_set_console holds here too, and the console table is not affected.
void cedar_set_card_calls(const CedarCardCalls* calls) { g_card = calls != nullptr ? calls : &kCedarCardFixedAnswers; }
