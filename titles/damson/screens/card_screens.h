// The memory-card screens of the earlier console release: a small menu over
// the scrolling background from which the player saves the settings image
// to the card, loads it back or rewrites the save with the defaults of the
// current version, and the card layer they talk to.
//
// The handheld has no memory card: the card layer that the module installs
// answers every file call with -1 and accepts no card request. Every wait on
// the card is bounded, so without a card each operation ends in its result
// message. Tests install a card layer of their own.
#pragma once

#include <cstdint>

struct CardSaveRecord;

// What the screens reach of the card: the file calls on a "bu00:" path and
// the requests and events behind the card's status.
struct CardLayer {
  int32_t (*open)(const char* name, int32_t mode);  // a handle, or -1
  int32_t (*read)(int32_t handle, void* buffer, int32_t bytes);
  int32_t (*write)(int32_t handle, const void* buffer, int32_t bytes);
  int32_t (*close)(int32_t handle);
  // 1 when the console takes a request of `kind` for the port now.
  int32_t (*request)(int32_t kind, int32_t port);
  // The software event that has happened (0 done, 1 error, 2 new card,
  // 3 no answer), or -1 none yet.
  int32_t (*event)();
  int32_t (*format)(const char* device);  // 0, or -1
};

// Requests of CardLayer::request.
enum : int32_t { kCardRequestInfo = 0, kCardRequestLoad = 1, kCardRequestClear = 2 };

// The card layer the screens use; null puts back the one without a card.
void card_layer_set(const CardLayer* layer);

// Card file modes.
enum : int32_t {
  kCardRead = 1,
  kCardWrite = 2,
  kCardReadUnbuffered = 5,
  kCardWriteUnbuffered = 6,
  kCardCreate = 66048,  // with one block
};

inline constexpr const char* kCardSaveName = "bu00:BEQRTK-52915";

// The memory-card row's action, in a game task: the background scrolls in,
// the card menu runs, the background scrolls out.
void screen_scroll_wait();
void card_menu();
// The chosen row 1-3, or 255 (START).
int32_t card_menu_choose(int32_t start_row);
// Question set 0 save (both forms), 1 load, 2 default rewrite.
int32_t card_confirm(int32_t question, int32_t kind);  // 5 yes, 6 no, 255 cancel
int32_t card_confirm_save();

int32_t card_save();
int32_t card_load();
int32_t card_save_default();
int32_t card_save_write(int32_t port);
int32_t card_create(int32_t port);
int32_t card_load_read(int32_t port, const char* name);
int32_t card_load_apply(int32_t port, const char* name);
int32_t card_format_screen(int32_t port);

// 0 ready, 1 no card or error, 3 no answer, 4 new card.
int32_t card_status(int32_t port);
int32_t card_file_open(const char* name, int32_t mode);
int32_t card_file_read(int32_t handle, void* buffer, int32_t bytes);
int32_t card_file_write(int32_t handle, const void* buffer, int32_t bytes);
// 1 when the file opens for reading.
int32_t card_file_probe(const char* name);
int32_t card_format(int32_t port);

void card_message(int32_t type, int32_t port);
void card_frame_draw();
void card_wait_input(int32_t frames);
// Over both pads' new presses: 1 down or right, -1 up or left, else 0.
int32_t pad_updown();
int32_t pad_leftright();
// The first software event, polled once a pass; 3 (no answer) when none
// comes within the layer's bound.
int32_t card_sw_event_wait();
void card_events_clear();
void card_hw_events_clear();

// A record read from the card is taken only when its checksum matches its
// image and its option tables hold values the game takes (as the save
// data's settings are held to).
bool card_record_intact(const CardSaveRecord& record);
