/*
 * Saves and loads a settings record through a card interface by means of a polled state machine.
 * card_step asks the interface for news: with no event pending it acts on card_state.code, while
 * an event updates the status or results that later actions read. A request ends by passing
 * through code 7, and the close event that follows publishes final_result as request_result, the
 * value the synchronous wrappers wait on. No request advances until card_bind has supplied an
 * image and a layout.
 */
#include "portlayer/card_layer.h"

#include <cstring>

#include "shell/system/debug_print.h"

CardState card_state;

namespace {

int32_t NoPoll(int32_t*, int32_t*) { return 0; }
int32_t Zero() { return 0; }
int32_t NoDir(const char*, CardDirEntry*, int32_t) { return 0; }
int32_t NoCreate(const char*, int32_t) { return 0; }
int32_t NoWrite(const char*, const uint8_t*, int32_t) { return 0; }
int32_t NoRead(const char*, uint8_t*, int32_t) { return 0; }

const CardInterface* g_card = &kPortCard;
uint8_t* g_image = nullptr;
const CardLayout* g_layout = nullptr;
void (*g_callback)() = nullptr;
uint8_t g_scratch[kCardRecordBytes];

constexpr uint8_t kPending = 255;

void Copy(uint8_t* d, const uint8_t* s, const CardRange& r) {
  std::memcpy(d + r.offset, s + r.offset, size_t(r.bytes));
}

void StoreChecksum(uint8_t* record) {
  const int32_t sum = card_checksum(record);
  std::memcpy(record + kCardSumBytes, &sum, 4);
}

void ClearDirectory() {
  std::memset(card_state.dir, 0, sizeof card_state.dir);
  card_state.dir_count = 0;
}

// Runs steps and the callback until `done`, at most kCardWaitFrames; false
// when the wait ran out.
template <typename Done>
bool RunUntil(Done done) {
  // A condition already true costs no step. The last of the 600 steps is still followed by one
  // more test, after the loop.
  for (int32_t frame = 0; frame < kCardWaitFrames; ++frame) {
    if (done()) return true;
    card_step();
    if (g_callback != nullptr) g_callback();
  }
  return done();
}

void Finish(uint8_t result) {
  card_state.final_result = result;
  card_state.code = 7;
}

// Builds the full record in work so that saving one kind keeps the other sections: from the card's
// record if the file exists, otherwise from defaults. A file that cannot be loaded ends the save
// with 5 and is not overwritten.
void PrepareWrite() {
  CardState& c = card_state;
  if (card_find_save() != 0) {
    // The nested load runs card_step from inside a step and overwrites the image, kind and
    // request_result. The first two are put back, and request_result returns to pending so that
    // the outer save's wait does not end early.
    std::memcpy(g_scratch, g_image, kCardRecordBytes);
    const uint8_t kind = c.kind;
    card_load_sync(4);
    const uint8_t loaded = c.request_result;
    std::memcpy(g_image, g_scratch, kCardRecordBytes);
    c.kind = kind;
    c.request_result = kPending;
    if (loaded != 0) {
      Finish(5);
      return;
    }
    std::memcpy(c.work, c.last_read, kCardRecordBytes);
    card_copy_sections(c.work, c.last_read, 3);
    card_copy_sections(c.work, g_image, c.kind);
    StoreChecksum(c.work);
  } else {
    // The live values sit in g_scratch while reset_defaults changes the image. Only the ranges
    // kind 3 covers are saved and put back.
    card_copy_sections(g_scratch, g_image, 3);
    if (g_layout->reset_defaults != nullptr) g_layout->reset_defaults();
    std::memcpy(c.work, g_image, kCardRecordBytes);
    card_copy_sections(c.work, g_image, 3);
    card_copy_sections(c.work, g_scratch, c.kind);
    card_copy_sections(g_image, g_scratch, 3);
    StoreChecksum(c.work);
    if (g_card->create(g_layout->file_name, 1) != 0) {
      Finish(1);
      return;
    }
  }
  c.transfer_result = kPending;
  g_card->write(g_layout->file_name, c.work, kCardRecordBytes);
  c.code = 11;
}

void ActOnCode() {
  CardState& c = card_state;
  switch (c.code) {
    case 0:
      g_card->info();
      break;
    case 1:
    case 2:
      Finish(c.status);
      break;
    case 7:
      g_card->close();
      break;
    case 9:
      if (c.status != 0) {
        Finish(5);
      } else {
        c.code = 10;
      }
      break;
    case 10:
      PrepareWrite();
      break;
    // A pending 255 also counts as failure here and at codes 12 and 15, so the poll must not
    // answer -1 while a transfer is running.
    case 11:
      if (c.transfer_result != 0) {
        Finish(2);
      } else {
        c.transfer_result = kPending;
        g_card->read(g_layout->file_name, c.read_back, kCardRecordBytes);
        c.code = 12;
      }
      break;
    case 12:
      if (c.transfer_result != 0) {
        Finish(3);
      } else {
        // Success needs the bytes read back to equal those written; a difference gives 4.
        Finish(std::memcmp(c.read_back, c.work, kCardRecordBytes) != 0 ? 4 : 0);
      }
      break;
    case 13:
      if (c.status != 0) {
        Finish(5);
      } else {
        c.transfer_result = kPending;
        g_card->read(g_layout->file_name, c.last_read, kCardRecordBytes);
        c.code = 15;
      }
      break;
    case 15:
      if (c.transfer_result != 0) {
        Finish(1);
      } else {
        c.code = 14;
      }
      break;
    // Runs after 15, despite its number. The image is touched only once both the hook and the
    // checksum accept the record.
    case 14: {
      int32_t stored = 0;
      std::memcpy(&stored, c.last_read + kCardSumBytes, 4);
      const bool taken = (g_layout->check == nullptr || g_layout->check(c.last_read)) &&
                         stored == card_checksum(c.last_read);
      if (taken) card_copy_sections(g_image, c.last_read, c.kind);
      Finish(taken ? 0 : 2);
      break;
    }
    default:
      break;
  }
}

void ActOnEvent(int32_t event, int32_t result) {
  CardState& c = card_state;
  if (event == kCardEventInfo) {
    if (result == 3) {
      ClearDirectory();
      c.code = 7;
    }
    // A result of 0 leaves status alone; a busy 3 is cleared by the close event.
    if (result != 0) c.status = uint8_t(result);
  } else if (event == kCardEventClose) {
    if (result == 0 || result == 3) {
      c.dir_count = g_card->read_dir("*", c.dir, kCardDirEntries);
      c.status = 0;
    } else {
      c.status = uint8_t(result);
    }
    // Every answered request ends here, after the directory has been reread on success, so a newly
    // created file is visible to the next save.
    c.request_result = c.final_result;
    c.final_result = 0;
    c.code = 0;
  } else if (event == kCardEventTransfer) {
    c.transfer_result = uint8_t(result);
  }
}

// Runs the request to its result, or gives it up with result 5.
void RunRequest(uint8_t code, const char* what) {
  CardState& c = card_state;
  c.code = code;
  c.request_result = kPending;
  if (!RunUntil([] { return card_state.request_result != kPending; })) {
    FaultPrint("memory card: the %s request got no answer in %d frames; given up\n", what, int(kCardWaitFrames));
    c.request_result = 5;
    c.code = 0;
  }
}

}  // namespace

const CardInterface kPortCard = {NoPoll, Zero, Zero, NoDir, NoCreate, NoWrite, NoRead};

// Only the pointers are kept, so image and layout must outlive their use, and the image must hold
// kCardRecordBytes.
void card_bind(const CardInterface* card, uint8_t* image, const CardLayout* layout) {
  g_card = card != nullptr ? card : &kPortCard;
  g_image = image;
  g_layout = layout;
}

void card_set_frame_callback(void (*callback)()) { g_callback = callback; }

void card_init_header(const CardHeader& header) {
  card_state.code = 0;
  if (g_image == nullptr) return;
  uint8_t* b = g_image;
  std::memset(b, 0, kCardHeaderBytes);
  b[0] = 'S', b[1] = 'C', b[2] = 0x12, b[3] = 0x01;
  std::memcpy(b + 4, header.title, size_t(header.title_bytes < 64 ? header.title_bytes : 64));
  std::memcpy(b + 96, header.colours, 32);
  std::memcpy(b + 128, header.icons, 256);
}

// Bytes 0x02 and 0xFF add 2 and -1, giving 1. The sum stays within 32 bits, as 1660 bytes reach at
// most 212480 in magnitude.
int32_t card_checksum(const uint8_t* record) {
  int32_t sum = 0;
  for (int32_t k = 0; k < kCardSumBytes; ++k) sum += int8_t(record[k]);
  return sum;
}

// The header and checksum are copied for any kind. Kinds 0 to 2 add one section and the display, 3
// adds all sections and the display, and 4 all sections without the display.
void card_copy_sections(uint8_t* d, const uint8_t* s, int32_t kind) {
  std::memcpy(d, s, 512);
  std::memcpy(d + kCardSumBytes, s + kCardSumBytes, 4);
  const CardLayout& l = *g_layout;
  if (kind >= 0 && kind <= 2) Copy(d, s, l.sections[kind]);
  if (kind == 3 || kind == 4) {
    for (const CardRange& r : l.sections) Copy(d, s, r);
  }
  if (kind >= 0 && kind <= 3) Copy(d, s, l.display);
}

int32_t card_dir_used_blocks(int32_t n, const CardDirEntry* dir) {
  int32_t blocks = 0;
  // Rounds up: 8193 bytes count as 2 blocks, and an empty entry as 0.
  for (int32_t k = 0; k < n; ++k) blocks += int32_t((dir[k].size + kCardBlockBytes - 1) / kCardBlockBytes);
  return blocks;
}

void card_step() {
  if (g_layout == nullptr || g_image == nullptr) return;
  int32_t event = 0, result = 0;
  const int32_t news = g_card->poll(&event, &result);
  if (news == -1) {
    ActOnCode();
  } else if (news == 1) {
    ActOnEvent(event, result);
  }
}

void card_wait_idle() {
  if (!RunUntil([] { return card_state.status != 3; })) {
    FaultPrint("memory card: still busy after %d frames; going on\n", int(kCardWaitFrames));
  }
}

void card_check_sync() {
  card_wait_idle();
  RunRequest(1, "check");
  ClearDirectory();
}

void card_save_sync(int32_t kind) {
  card_wait_idle();
  card_state.kind = uint8_t(kind);
  RunRequest(9, "save");
  // Any failure is retried once, each attempt with its own frame limit.
  if (card_state.request_result != 0) RunRequest(9, "save");
}

void card_load_sync(int32_t kind) {
  card_wait_idle();
  card_state.kind = uint8_t(kind);
  RunRequest(13, "load");
  if (card_state.request_result != 0) RunRequest(13, "load");
}

// Returns 0 when a new file fits, 4 when the file exists, 3 when the 15 blocks are used up, 1 for
// no card and 2 for unformatted.
int32_t card_find_save() {
  CardState& c = card_state;
  if (c.status == 4) return 1;
  if (c.status == 1) return 2;
  for (int32_t k = 0; k < kCardDirEntries; ++k) {
    if (std::strncmp(c.dir[k].name, g_layout->file_name, sizeof c.dir[k].name) == 0) {
      c.new_file = 0;
      return 4;
    }
  }
  if (kCardDirEntries - card_dir_used_blocks(kCardDirEntries, c.dir) <= 0) return 3;
  c.new_file = 1;
  return 0;
}

// Here 0 means the file exists and 5 that it does not, unlike card_find_save, where 0 means absent
// with room.
int32_t card_has_save() {
  CardState& c = card_state;
  if (c.status == 4) return 1;
  if (c.status == 1) return 2;
  for (const CardDirEntry& e : c.dir) {
    if (std::strncmp(e.name, g_layout->file_name, sizeof e.name) == 0) return 0;
  }
  return 5;
}

// g_scratch can keep its old bytes because PrepareWrite fills what it later reads from it.
void ResetCardForTests() {
  std::memset(&card_state, 0, sizeof card_state);
  g_card = &kPortCard;
  g_image = nullptr;
  g_layout = nullptr;
  g_callback = nullptr;
}
