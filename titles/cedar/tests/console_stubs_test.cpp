// The earlier console's entry points with fixed answers: every one that has
// a caller, with the arguments its callers pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "titles/cedar/console/console_stubs.h"

namespace {

// The handlers are never run. They only supply addresses, so that an install call's answer can be
// compared with what was passed in.
void Handler(int32_t, uint8_t*) {}
// A separate handler for each signature, since the buffer and stream hooks take no argument while
// the transfer-done hook takes a number.
void SpuHandler() {}
void SpuEventHandler(int32_t) {}

// Each row makes one call and compares one number. For entries that return nothing, the row
// supplies the 0 itself and shows only that the call can be made and comes back.
TEST(CedarFixedAnswers, EveryEntryAnswersAsItsCallersRelyOn) {
  // A value that is none of the answers in the table, so a query that stored its answer here would
  // be noticed at the end. The sync and data-ready queries both receive it.
  uint8_t status = 0x5A;
  // Shared by several rows as a disc position, a sector buffer, sound data and an actuator block.
  // A row that wrote to it would affect the rows after it as well as the final check.
  uint8_t position[4] = {1, 2, 3, 4};
  // The envelope call returns nothing, so its row reads this variable afterwards. As it starts at
  // 0, the row passes whether the call stores 0 or leaves it alone.
  int32_t envelope = 0;
  // Zeroed attribute blocks, there to give the attribute calls a valid address; their contents are
  // not checked afterwards.
  CedarVoiceAttr voice{};
  CedarCommonAttr common{};
  CedarReverbAttr reverb{};
  // One row type for entries with very different signatures: the lambda hides the arguments and
  // turns the result into a number.
  struct Case {
    const char* entry;
    // Integers and the bools of the handler comparisons convert to int64_t by themselves. Pointers
    // do not, so those rows compare them first and return 0 or 1.
    std::function<int64_t()> call;
    // Signed, because three of the sound entries answer -1.
    int64_t answer;
  };
  // Building the table calls nothing; the calls are made in the loop after it. Rows with [&] refer
  // to the local variables above, so the table must not outlive this function. In the pointer rows
  // 0 stands for null, and in the handler rows 1 means that the same handler came back. The
  // data-ready callback is the exception among the disc callbacks: it is given a handler and still
  // answers null. The sync query answers 2 in both modes, with or without a status byte, while a
  // command answers 1 with wait and 0 without.
  const Case kCases[] = {
      // Disc drive.
      {"drive start-up", [] { return cedar_cd_init_stub(); }, 0},
      {"drive re-initialisation", [] { return cedar_cd_reinit_stub(0); }, 0},
      {"sync query", [&] { return cedar_cd_sync_stub(1, &status); }, 2},
      {"sync query, other mode, no status", [] { return cedar_cd_sync_stub(0, nullptr); }, 2},
      {"drive status query", [] { return cedar_cd_status_stub(1); }, 0},
      {"data-ready query", [&] { return cedar_cd_ready_stub(0, &status); }, 0},
      {"command with wait", [&] { return cedar_cd_control_stub(kCdSetLoc, position, nullptr); }, 1},
      {"command without wait", [] { return cedar_cd_control_f_stub(kCdSeekL, nullptr); }, 0},
      {"apply disc-audio mix", [] { return cedar_cd_mix_stub(); }, 0},
      {"sector to position", [&] { return cedar_cd_pos_stub(16, position) == nullptr ? 0 : 1; }, 0},
      {"position to sector", [&] { return cedar_cd_search_stub(position); }, 0},
      {"fetch sector data", [&] { return cedar_cd_get_sector_stub(position, 512); }, 0},
      {"install data-ready callback", [] { return cedar_cd_ready_callback_stub(Handler) == nullptr ? 0 : 1; }, 0},
      {"install sync callback", [] { return cedar_cd_sync_callback_stub(Handler) == Handler ? 1 : 0; }, 1},
      {"install read-end callback", [] { return cedar_cd_read_callback_stub(Handler) == Handler ? 1 : 0; }, 1},
      {"drive debug level", [] { return cedar_cd_debug_stub(0); }, 0},
      {"drive reset", [] { return cedar_cd_reset_stub(), 0; }, 0},
      // Sound processor.
      {"library start-up", [] { return cedar_spu_init_stub(), 0; }, 0},
      {"start-up with a count", [] { return cedar_spu_init_count_stub(8); }, 0},
      {"transfer mode", [] { return cedar_spu_transfer_mode_stub(0); }, 0},
      {"transfer address", [] { return cedar_spu_transfer_addr_stub(0x1010); }, 0},
      {"bank samples' transfer", [] { return cedar_spu_addr_stub(0x5100); }, -1},
      {"wait for a transfer", [] { return cedar_spu_wait_stub(); }, -1},
      {"call before music", [] { return cedar_snd_call_stub(1); }, -1},
      {"transfer status", [] { return cedar_spu_transfer_status_stub(0); }, 0},
      {"transfer of data", [&] { return cedar_spu_write_stub(position, 4); }, 0},
      {"transfer of the next part", [] { return cedar_spu_write_next_stub(); }, 0},
      {"second work address", [] { return cedar_spu_work_addr_stub(0x7EFF0); }, 0},
      {"sound-memory allocation", [] { return cedar_spu_malloc_stub(0x1100, 0x4000); }, 0},
      {"sound-memory release", [] { return cedar_spu_free_stub(0x1100), 0; }, 0},
      {"voice table", [] { return cedar_spu_voice_table_stub(0) == nullptr ? 0 : 1; }, 0},
      {"voice attributes", [&] { return cedar_spu_voice_attr_stub(&voice), 0; }, 0},
      {"voice volume", [] { return cedar_voice_volume_stub(20, 100, 100), 0; }, 0},
      {"voice pitch", [] { return cedar_spu_voice_pitch_stub(20, 2048), 0; }, 0},
      {"voice note word", [] { return cedar_spu_voice_note_stub(0, 0x3C00), 0; }, 0},
      {"voice envelope", [&] { return cedar_spu_voice_envelope_stub(20, &envelope), envelope; }, 0},
      {"reverb on voices", [] { return cedar_spu_reverb_voices_stub(0, 0xFFFFFF); }, 0},
      {"key switch", [] { return cedar_spu_key_stub(0, 0xFFFFFF); }, 0},
      {"reverb enable", [] { return cedar_spu_reverb_stub(1); }, 0},
      {"reverb output", [] { return cedar_spu_reverb_out_stub(1); }, 0},
      {"reverb attributes", [&] { return cedar_spu_reverb_attr_stub(&reverb); }, 0},
      {"common attributes", [&] { return cedar_spu_common_attr_stub(&common), 0; }, 0},
      {"transfer-done handler", [] { return cedar_spu_transfer_handler_stub(SpuEventHandler) == SpuEventHandler; }, 1},
      {"end-of-buffer handler", [] { return cedar_spu_buffer_handler_stub(SpuHandler) == SpuHandler; }, 1},
      {"end-of-stream handler", [] { return cedar_spu_stream_end_handler_stub(SpuHandler) == SpuHandler; }, 1},
      {"voice start", [] { return cedar_spu_voice_start_stub(4, 0x300000); }, 0},
      {"transfer stop", [] { return cedar_spu_transfer_stop_stub(); }, 0},
      // Memory card and kernel events.
      {"open event", [] { return cedar_event_open_stub(0xF4000001, 4, 0x2000, nullptr); }, 0},
      {"clear pending event", [] { return cedar_event_clear_stub(0xF4000001, 4), 0; }, 0},
      {"enable event", [] { return cedar_event_enable_stub(1); }, 0},
      {"close event", [] { return cedar_event_close_stub(1); }, 0},
      {"test event", [] { return cedar_event_test_stub(1); }, 0},
      {"card start-up", [] { return cedar_card_init_stub(0), 0; }, 0},
      {"card start", [] { return cedar_card_start_stub(), 0; }, 0},
      {"card stop", [] { return cedar_card_stop_stub(), 0; }, 0},
      {"card file system start-up", [] { return cedar_card_bu_init_stub(), 0; }, 0},
      {"card info", [] { return cedar_card_info_stub(0); }, 0},
      {"card directory load", [] { return cedar_card_load_stub(0); }, 0},
      {"card clear", [] { return cedar_card_clear_stub(0); }, 0},
      {"card format", [] { return cedar_card_format_stub("bu00:"); }, 0},
      {"card file open", [] { return cedar_card_open_stub("bu00:BAQRTK-00000", 1); }, 0},
      {"card file read", [] { uint8_t b[4] = {}; return cedar_card_read_stub(0, b, 4); }, 0},
      {"card file write", [] { const uint8_t b[4] = {}; return cedar_card_write_stub(0, b, 4); }, 0},
      {"card file close", [] { return cedar_card_close_stub(0); }, 0},
      {"card first file", [] { return cedar_card_first_file_stub("bu00:*", nullptr) == nullptr ? 0 : 1; }, 0},
      // Display, system and threads.
      {"wait for vertical blank", [] { return cedar_frame_wait_stub(0); }, 0},
      {"vertical-blank hook", [] { return cedar_vblank_hook_stub(), 0; }, 0},
      {"console start-up call", [] { return cedar_startup_stub(); }, 0},
      {"display mode", [] { return cedar_display_mode_stub(); }, 0},
      {"end of a task", [] { return cedar_task_end_stub(3); }, 0},
      {"return to the scheduler", [] { return cedar_task_return_stub(); }, 0},
      {"error report", [] { return cedar_error_stub(64, 128), 0; }, 0},
      {"controller call", [] { return cedar_pad_call_stub(0, 0, 0, 0), 0; }, 0},
      {"data-file error hook", [] { return cedar_data_error_stub(), 0; }, 0},
      // The pad library's entries of the controller emulation.
      {"start pads", [] { return cedar_pad_start_stub(), 0; }, 0},
      {"stop pads", [] { return cedar_pad_stop_stub(), 0; }, 0},
      {"actuator block", [&] { return cedar_pad_act_block_stub(0x10, position, 4), 0; }, 0},
  };
  // Rows run in table order, and a mismatch does not stop the loop, so one run lists every entry
  // that answers wrongly by its name.
  for (const Case& c : kCases) EXPECT_EQ(c.call(), c.answer) << c.entry;
  // The queries leave what they were handed as it was.
  EXPECT_EQ(status, 0x5A);
  // The first byte stands for the whole array. It would change if the conversion of sector 16
  // stored a position here or the sector fetch filled the buffer.
  EXPECT_EQ(position[0], 1);
  // The table the queue and the stream player reach them through.
  EXPECT_EQ(&cedar_console(), &kCedarFixedAnswers);
  // The direct calls above do not go through the table, so its wiring needs a check of its own.
  // Two members are compared by address, one from the disc entries and one from the sound entries;
  // the others are not covered here.
  EXPECT_EQ(kCedarFixedAnswers.cd_sync, cedar_cd_sync_stub);
  // A member set to another entry with the same signature would still compile, and many entries
  // answer 0, so comparing addresses shows what comparing answers could not.
  EXPECT_EQ(kCedarFixedAnswers.spu_transfer_status, cedar_spu_transfer_status_stub);
}

}  // namespace
