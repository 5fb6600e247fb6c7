// The memory-card layer KAURI and LARCH share: the title's settings image
// kept on the earlier console's memory card as one file, driven by a request
// machine (card_step) over the card interface, with wrappers that run a
// request to its end and a frame callback between steps.
//
// The record is the whole settings image: its first 512 bytes the card
// file's header block, its last four a checksum (the sum of the bytes
// before it, each a signed byte). Which byte ranges the section kinds copy
// is the title's (CardLayout).
//
// The card interface is a table of entries (CardInterface): the port's
// answer 0 and its event poll reports nothing, so nothing a request waits
// for ever comes; every wait is bounded by frames of ours, and a request
// left unanswered ends with result 5 (card not ready), reported. Tests put a
// scripted card in its place.
//
// A record read from a card goes into the settings image only after the
// title's check of it (a hook); a refused record counts as a checksum
// mismatch.
#pragma once

#include <cstdint>

inline constexpr int32_t kCardRecordBytes = 1664;
inline constexpr int32_t kCardSumBytes = 1660;
inline constexpr int32_t kCardDirEntries = 15;
inline constexpr int32_t kCardBlockBytes = 8192;
inline constexpr int32_t kCardWaitFrames = 600;

struct CardDirEntry {
  char name[20];
  uint32_t attribute;
  uint32_t size;
  uint32_t link;
  uint32_t first_block;
  uint8_t system[4];
};
static_assert(sizeof(CardDirEntry) == 40);

// Events the poll reports.
enum CardEvent : int32_t { kCardEventInfo, kCardEventClose, kCardEventTransfer };

struct CardInterface {
  // -1 no event pending, 1 an event (its kind and result filled); anything
  // else nothing to act on.
  int32_t (*poll)(int32_t* event, int32_t* result);
  int32_t (*info)();  // starts a card-information request
  int32_t (*close)();  // starts the closing request
  // The directory's entries whose name matches `pattern` (at most `max`).
  int32_t (*read_dir)(const char* pattern, CardDirEntry* entries, int32_t max);
  int32_t (*create)(const char* name, int32_t blocks);  // 0 created
  int32_t (*write)(const char* name, const uint8_t* data, int32_t bytes);  // starts a write
  int32_t (*read)(const char* name, uint8_t* data, int32_t bytes);  // starts a read
};
extern const CardInterface kPortCard;

struct CardRange {
  int32_t offset, bytes;
};
// The title's record: the section ranges, the display block the kinds 0-3
// copy, the file's name, and the hooks.
struct CardLayout {
  CardRange sections[3];
  CardRange display;
  const char* file_name;
  void (*reset_defaults)();  // the settings image back to its defaults
  bool (*check)(const uint8_t* record);  // whether a read record may be taken
};

// The card file's header block, the title's constants: its title text (at
// most 64 bytes), the icon's 16 colours and its two 16 x 16 frames of 4-bit
// pixels (256 bytes).
struct CardHeader {
  const uint8_t* title;
  int32_t title_bytes;
  const uint16_t* colours;
  const uint8_t* icons;
};
inline constexpr int32_t kCardHeaderBytes = 512;

struct CardState {
  uint8_t code;  // 0 idle, 1 check, 2 second query, 7 finish, 9-12 save, 13-15 load
  uint8_t status;  // 0 ready, 1 unformatted, 3 busy, 4 no card
  uint8_t request_result, transfer_result, final_result, kind;
  uint8_t new_file;
  CardDirEntry dir[kCardDirEntries];
  int32_t dir_count;
  uint8_t work[kCardRecordBytes], read_back[kCardRecordBytes], last_read[kCardRecordBytes];
  int32_t checksum;
};
extern CardState card_state;

// The card and the title's settings image and layout (null card: the port's).
void card_bind(const CardInterface* card, uint8_t* image, const CardLayout* layout);
void card_set_frame_callback(void (*callback)());
// Writes the header block into the bound image ("SC", two icon frames, one
// block, the title, the colours at 96, the frames at 128, zero elsewhere)
// and leaves the request machine idle.
void card_init_header(const CardHeader& header);

int32_t card_checksum(const uint8_t* record);
void card_copy_sections(uint8_t* destination, const uint8_t* source, int32_t kind);
// 8192-byte blocks of the first n entries, a part block counting whole.
int32_t card_dir_used_blocks(int32_t n, const CardDirEntry* dir);

void card_step();
// The wrappers; each wait ends within kCardWaitFrames steps.
void card_wait_idle();
void card_check_sync();
void card_save_sync(int32_t kind);
void card_load_sync(int32_t kind);
int32_t card_find_save();
int32_t card_has_save();

void ResetCardForTests();
