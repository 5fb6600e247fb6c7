/*
 * Runs the memory-card menu and its save, load, default and format operations over a replaceable
 * table of card calls. The menu asks a question, and on yes an operation checks the card's status,
 * moves the record between card and image, and reports with a message. Operations pass on small
 * negative codes: -1 no card, -2 a failed read or write, -3 no file or no room, -4 a card that
 * reports status 4. They share the image and record in card_screens, and card_screen_state decides
 * whether the background scrolls while they wait.
 */
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/screens/card_screens.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "platform/ptr32.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/screens/card_frames.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// ---- The card layer --------------------------------------------------------------------

// No card: every file call fails and no request is taken.
int32_t NoOpen(const char*, int32_t) { return -1; }
int32_t NoRead(int32_t, void*, int32_t) { return -1; }
int32_t NoWrite(int32_t, const void*, int32_t) { return -1; }
int32_t NoClose(int32_t) { return -1; }
// Zero means the request was refused, so with no card RequestTaken uses up its passes and
// card_status ends in 1.
int32_t NoRequest(int32_t, int32_t) { return 0; }
int32_t NoEvent() { return -1; }
int32_t NoFormat(const char*) { return -1; }
constexpr CardLayer kNoCard{NoOpen, NoRead, NoWrite, NoClose, NoRequest, NoEvent, NoFormat};
// Never null, since card_layer_set puts kNoCard in place of a null pointer; the calls through it
// therefore make no test.
const CardLayer* g_layer = &kNoCard;

// How long a request or an event is waited for: polling passes, each a
// frame while a card screen is shown.
constexpr int kPollPasses = 60;

// Asks again until the layer accepts the request. In state 2 each refusal costs a frame, 60 at
// most; in other states the passes follow each other at once.
bool RequestTaken(int32_t kind, int32_t port) {
  for (int i = 0; i < kPollPasses; ++i) {
    if (g_layer->request(kind, port) != 0) return true;
    card_scroll_frame();
  }
  return false;
}

constexpr int32_t kRecordBytes = int32_t(sizeof(CardSaveRecord));

// ---- Sounds and pads ---------------------------------------------------------------------

constexpr int32_t kSoundMove = 33, kSoundYes = 34, kSoundNo = 35;
void Sound(int32_t code) { snd_request_fwd(nullptr, code, 0); }
uint16_t Pressed() { return uint16_t(pad_states[0].pressed | pad_states[1].pressed); }
constexpr uint16_t kConfirm = kPadCross, kCancel = kPadTriangle;

// ---- Texts ---------------------------------------------------------------------------------

// Glyph codes of the game's font: a character c is code c + 64.
constexpr uint8_t kFontPage = 0x1C;
constexpr int32_t kBlockSlot = 200;  // the blocks' entries; the frame's lie below
constexpr int32_t kScreenW = 320;

constexpr uint8_t kAttrHeading = 42, kAttrLine = 40, kAttrAnswer = 40, kAttrOtherAnswer = 41;
constexpr uint8_t kAttrCursorRow = 39, kAttrRow = 43, kAttrMenuNote = 46, kAttrFrame = 40;

// The segment holds the page byte, up to 38 character codes and a closing zero.
struct Block {
  TextBlockRecord record;
  uint8_t segment[40];
};

// The index gives a block its role: 0 is the heading, and in a question 1 to 4 are lines, 5 is YES
// and 6 is NO. The format question adds 7 and 8, which fills all nine places.
struct TextSet {
  Block blocks[9];
  int count = 0;
};

// A block centred on the screen (12 pixels a character) at screen line y,
// with its entries after the set's last.
void Add(TextSet& set, const char* text, int32_t screen_y, int32_t x = -1) {
  Block& b = set.blocks[set.count];
  const int32_t n = int32_t(std::min(std::strlen(text), sizeof b.segment - 2));
  b.segment[0] = kFontPage;
  for (int32_t i = 0; i < n; ++i) b.segment[1 + i] = uint8_t(text[i] + 64);
  b.segment[1 + n] = 0;
  int32_t slot = kBlockSlot;
  // Each character takes one entry, so a block starts where the earlier ones end: after the five
  // letters of SAVED at 200 to 204, the next block starts at 205.
  for (int i = 0; i < set.count; ++i) slot += set.blocks[i].record.counts[0];
  b.record = TextBlockRecord{};
  b.record.first_slot = uint16_t(slot);
  // A negative x asks for centring: SAVED is 5 * 12 = 60 pixels wide and starts at (320 - 60) / 2
  // = 130.
  b.record.x = int16_t(x >= 0 ? x : (kScreenW - n * 12) / 2);
  b.record.y = int16_t(256 - screen_y);
  b.record.counts[0] = uint8_t(n);
  ++set.count;
}

TextSet MakeSet(std::initializer_list<const char*> lines, int32_t heading_y, int32_t step) {
  TextSet set;
  int32_t y = heading_y;
  for (const char* line : lines) {
    Add(set, line, y);
    // The gap below the heading is 4 lines larger: a question starting at 128 with step 14 has its
    // lines at 146, 160, 174 and 188.
    y += set.count == 1 ? step + 4 : step;
  }
  return set;
}

// A question: heading, four lines, the answers yes (5) and no (6).
TextSet MakeQuestion(std::initializer_list<const char*> lines) {
  TextSet set = MakeSet(lines, 128, 14);
  while (set.count < 5) Add(set, "", 0);
  // The set has been filled up to five blocks by now, so the answers land at indexes 5 and 6, the
  // same numbers that Answer returns and callers compare with.
  Add(set, "YES", 206, 112);
  Add(set, "NO", 206, 184);
  return set;
}

// The values index Texts::questions. kFormat stays last of the real questions because card_confirm
// clamps to the ones before it.
enum Question { kSaveNew, kSaveOver, kLoad, kDefault, kFormat, kQuestions };

struct Texts {
  TextSet menu;
  TextSet questions[kQuestions];  // the format question with its working message
  TextSet save_progress, save_progress_new, load_progress;
  TextSet save_done, load_done, default_done, new_card;
  TextSet messages[9];
  std::array<uint8_t, 40> menu_note;
  std::array<uint8_t, 32> frame_record;
  std::array<std::array<uint8_t, 24>, 7> frame_runs;
};

template <size_t N>
void Styled(std::array<uint8_t, N>& out, int32_t slot, int32_t x, int32_t screen_y, const char* text) {
  text_record_styled(out.data(), N, slot, x, screen_y, text);
}

// The blocks name their segments by address: they are placed once, where
// they stay.
void PlaceSegments(TextSet& set) {
  for (int i = 0; i < set.count; ++i) set.blocks[i].record.segments[0] = pf::Addr32(set.blocks[i].segment);
}

// Builds all texts on the first call and returns the same object from then on. The sets are made
// as temporaries and copied in, so their segment addresses are taken at the end, when the blocks
// are in their final place; a set left out of those loops would have no segment address.
const Texts& T() {
  static Texts t{};
  static bool made = false;
  if (!made) {
    made = true;
    t.menu = MakeSet({"MEMORY CARD", "SAVE SETTINGS", "LOAD SETTINGS", "DEFAULT SETTINGS"}, 64, 22);
    t.questions[kSaveNew] =
        MakeQuestion({"SAVE", "SAVE THE SETTINGS", "OF ALL VERSIONS", "TO THE MEMORY CARD", "IN SLOT 1?"});
    t.questions[kSaveOver] =
        MakeQuestion({"SAVE", "THE CARD HOLDS A SAVE.", "OVERWRITE IT WITH", "THE SETTINGS OF", "ALL VERSIONS?"});
    t.questions[kLoad] =
        MakeQuestion({"LOAD", "LOAD THE SETTINGS", "OF ALL VERSIONS", "FROM THE MEMORY CARD", "IN SLOT 1?"});
    t.questions[kDefault] =
        MakeQuestion({"DEFAULT", "REWRITE THE SAVE", "WITH THE DEFAULT", "SETTINGS OF THIS", "VERSION?"});
    // The empty fifth text keeps the block count at five, as in the other questions.
    t.questions[kFormat] = MakeQuestion({"FORMAT", "THE MEMORY CARD IS", "NOT FORMATTED.", "FORMAT IT NOW?", ""});
    Add(t.questions[kFormat], "FORMATTING...", 158);
    Add(t.questions[kFormat], "KEEP THE CARD IN.", 172);
    t.save_progress = MakeSet({"SAVING...", "DO NOT REMOVE", "THE MEMORY CARD."}, 140, 14);
    t.save_progress_new = MakeSet({"WRITING DEFAULTS...", "DO NOT REMOVE", "THE MEMORY CARD."}, 140, 14);
    t.load_progress = MakeSet({"LOADING...", "DO NOT REMOVE", "THE MEMORY CARD."}, 140, 14);
    t.save_done = MakeSet({"SAVED", "ALL SETTINGS SAVED."}, 140, 14);
    t.load_done = MakeSet({"LOADED", "ALL SETTINGS LOADED."}, 140, 14);
    t.default_done = MakeSet({"REWRITTEN", "THE SAVE NOW HOLDS", "THE DEFAULT SETTINGS."}, 140, 14);
    t.new_card = MakeSet({"NEW CARD", "A DIFFERENT CARD", "WAS INSERTED."}, 140, 14);
    t.messages[0] = MakeSet({"FORMAT FAILED", "THE CARD IS UNCHANGED."}, 140, 14);
    t.messages[1] = MakeSet({"SAVE FAILED", "THE SETTINGS COULD", "NOT BE WRITTEN."}, 140, 14);
    t.messages[2] = MakeSet({"LOAD FAILED", "THE SAVE ON THE CARD", "COULD NOT BE READ."}, 140, 14);
    t.messages[3] = MakeSet({"SAVE FAILED", "THE CARD HAS NO", "FREE BLOCK.", "NOTHING WAS SAVED."}, 140, 14);
    t.messages[4] = MakeSet({"NO SAVE", "THE CARD HOLDS", "NO SETTINGS.", "NOTHING WAS LOADED."}, 140, 14);
    t.messages[5] = MakeSet({"NO MEMORY CARD", "INSERT A CARD", "TO SAVE."}, 140, 14);
    t.messages[6] = MakeSet({"NO MEMORY CARD", "INSERT A CARD", "WITH A SAVE."}, 140, 14);
    t.messages[7] = MakeSet({"REWRITE FAILED", "THE DEFAULTS COULD", "NOT BE WRITTEN."}, 140, 14);
    t.messages[8] = MakeSet({"NO SAVE", "NO SAVE WAS FOUND", "ON THE CARD."}, 140, 14);
    Styled(t.menu_note, 0, 88, 196, "START: BACK");
    Styled(t.frame_record, 0, 100, 100, "- CARD -");
    // Builds the box as seven rows of 17 characters: plus signs and dashes at top and bottom,
    // exclamation marks with blanks between them elsewhere. The two leading bytes and 17 codes
    // fill 19 of the 24 bytes, and the zeros left from the fill end the run.
    for (int i = 0; i < 7; ++i) {
      std::array<uint8_t, 24>& run = t.frame_runs[size_t(i)];
      run.fill(0);
      run[0] = kFontPage;
      run[1] = 38;
      const bool edge = i == 0 || i == 6;
      for (int c = 0; c < 17; ++c) {
        const bool side = c == 0 || c == 16;
        run[size_t(2 + c)] = uint8_t((edge ? (side ? '+' : '-') : (side ? '!' : ' ')) + 64);
      }
    }
    for (TextSet* set : {&t.menu, &t.save_progress, &t.save_progress_new, &t.load_progress, &t.save_done,
                         &t.load_done, &t.default_done, &t.new_card}) {
      PlaceSegments(*set);
    }
    for (TextSet& set : t.questions) PlaceSegments(set);
    for (TextSet& set : t.messages) PlaceSegments(set);
  }
  return t;
}

// Every block wide: the font has no narrow glyphs.
void PutBlock(const TextSet& set, int i, uint8_t attribute) { text_block_put(&set.blocks[i].record, attribute, 0); }

// The set's blocks (heading and lines; no answers), over a clear of the
// blocks' entries.
void ClearBlocks() {
  // Starting at the blocks' first entry leaves the card frame standing, whose last run starts at
  // 171.
  for (int i = kBlockSlot; i < text_sprite_count(); ++i) text_layer.sprites[i].page = 0;
}

// The bound on set.count lets a caller ask for more lines than the set has; a question asks for 4
// so that its answers are left to ShowAnswers.
void ShowLines(const TextSet& set, int lines) {
  ClearBlocks();
  PutBlock(set, 0, kAttrHeading);
  for (int i = 1; i <= lines && i < set.count; ++i) PutBlock(set, i, kAttrLine);
}

void ShowAnswers(const TextSet& set, int32_t selected) {
  PutBlock(set, 5, selected == 5 ? kAttrAnswer : kAttrOtherAnswer);
  PutBlock(set, 6, selected == 6 ? kAttrAnswer : kAttrOtherAnswer);
}

void ShowQuestion(const TextSet& set, int32_t selected) {
  ShowLines(set, 4);
  ShowAnswers(set, selected);
}

void ShowProgress(const TextSet& set) {
  ShowLines(set, 2);
  // Two frames are drawn here so that the message is up before the caller goes on to its file
  // calls.
  card_wait_frames(2);
}

// The card screens' 96 colours: palettes 38-43 of bank 8, the text's
// colours of the menus.
std::array<uint16_t, 96> CardColours() {
  std::array<uint16_t, 96> c{};
  // Table A's palettes for 38-43: the frame cyan, the cursor row yellow,
  // lines and the chosen answer white, the other answer grey, headings
  // yellow, the other rows grey.
  constexpr int kFrom[6] = {2, 1, 0, 6, 1, 6};
  // Entry p fills palette 38 + p: p = 3, palette 41 of the unchosen answer, copies 16 colours from
  // table A's palette 6.
  for (int p = 0; p < 6; ++p) std::copy_n(kPaletteTableA.data() + 16 * kFrom[p], 16, c.data() + 16 * p);
  return c;
}

void LayoutFrame() {
  bg_layer2_layout_wrap_at(0);
  gtask_wait(1);
}

void LayoutFrames(int n) {
  for (int i = 0; i < n; ++i) LayoutFrame();
}

// Scrolls whatever the state is, unlike card_scroll_frame; screen_scroll_wait needs this on the
// way in, before state 2 is set.
void ScrollFrames(int n) {
  for (int i = 0; i < n; ++i) {
    bg_layers[2].scroll_y += 1;
    bg_layer2_layout_wrap_at(0);
    text_layer_draw();
    gtask_wait(1);
  }
}

// State 2 is the one in which the waiting frames scroll and the polling passes take time.
// Operations switch to 3 while they work and back to 2 for their result, and 0 is set when the
// screen is left.
void SetState(uint8_t s) { card_screen_state = s; }

int32_t Close(int32_t handle) { return g_layer->close(handle); }

// Reads the record and checks it; 0, or -2.
int32_t ReadRecord(int32_t handle, int32_t port) {
  bool read = false;
  for (int i = 0; i < 10 && !read; ++i) {
    // A try counts only with the full 1156 bytes and a card status of 0 after it, so a card pulled
    // out during the read is not taken for a good one.
    read = card_file_read(handle, &card_screens.record, kRecordBytes) == kRecordBytes && card_status(port) == 0;
  }
  if (!read) {
    Close(handle);
    return -2;
  }
  if (Close(handle) < 0) return -2;
  // The handle has been closed on each path by now, so callers must not close it again.
  return card_record_intact(card_screens.record) ? 0 : -2;
}

}  // namespace

void card_layer_set(const CardLayer* layer) { g_layer = layer != nullptr ? layer : &kNoCard; }

// All three versions' tables and the linked ones must be valid, not just those of the version in
// use, since the whole image is taken over. The checks add to the checksum, as a plain byte sum
// stays the same when two bytes change places.
bool card_record_intact(const CardSaveRecord& record) {
  const SaveImage& image = record.image;
  const bool options_valid = std::all_of(std::begin(image.versions), std::end(image.versions),
                                         [](const VersionStore& v) {
                                           return DamsonOptionTableValid(v.options) && DamsonButtonTablesValid(v.buttons);
                                         }) &&
                             DamsonOptionTableValid(image.linked_options) && DamsonButtonTablesValid(image.linked_buttons);
  return record.checksum == card_image_checksum(image) && options_valid;
}

// ---- Pads, frames, events ------------------------------------------------------------------

int32_t pad_updown() {
  const uint16_t p = Pressed();
  if (p & kPadDown) return 1;
  return (p & kPadUp) ? -1 : 0;
}

int32_t pad_leftright() {
  const uint16_t p = Pressed();
  if (p & kPadRight) return 1;
  return (p & kPadLeft) ? -1 : 0;
}

void card_wait_input(int32_t frames) {
  // A frame is drawn before each test, so the call lasts at least one frame; with 240 it ends
  // after 241 frames if nothing is pressed.
  for (int32_t i = 0; i <= frames; ++i) {
    card_wait_frames(1);
    if (Pressed() != 0) return;
  }
}

// The layer hands each event over once: there is nothing left to clear.
void card_events_clear() {}
void card_hw_events_clear() {}

int32_t card_sw_event_wait() {
  for (int i = 0; i < kPollPasses; ++i) {
    const int32_t e = g_layer->event();
    // Values outside 0 to 3 mean nothing has arrived yet. Running out of passes gives 3, the same
    // as an event 3, so callers handle both alike.
    if (e >= 0 && e <= 3) return e;
    card_scroll_frame();
  }
  return 3;
}

// Works in two stages: an info request, then a clear request, each tried up to three times while
// the event is 1 or 3. The result is 0 for a ready card, 1 when requests are refused or event 1
// persists, 3 after a timeout, and 4 when the clear stage ends in event 2. With kNoCard no info
// request is taken, so the result is 1 and a save reports a missing card.
int32_t card_status(int32_t port) {
  int32_t r = 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!RequestTaken(kCardRequestInfo, port * 16)) {
      r = 1;
      continue;
    }
    r = card_sw_event_wait();
    card_events_clear();
    if (r != 1 && r != 3) break;
  }
  if (r == 1 || r == 3) return r;
  // Event 2 from the info request calls for a load request before the clear stage can go on; if
  // that is refused, the card counts as missing.
  if (r == 2) {
    card_hw_events_clear();
    if (!RequestTaken(kCardRequestLoad, port * 16)) return 1;
  }
  int32_t e = 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!RequestTaken(kCardRequestClear, port * 16)) {
      e = 1;
      continue;
    }
    // These passes take 72 frames in state 2 and no time in other states.
    for (int i = 0; i < 72; ++i) card_scroll_frame();
    e = card_sw_event_wait();
    card_events_clear();
    if (e != 1 && e != 3) break;
  }
  // Indexed by the event, which is within 0 to 3 on every path here; only event 2 changes its
  // number, to the 4 that callers test for.
  constexpr int32_t kResult[4] = {0, 1, 4, 3};
  return kResult[e];
}

// ---- File calls ------------------------------------------------------------------------------

int32_t card_file_open(const char* name, int32_t mode) {
  gtask_wait(1);
  return g_layer->open(name, mode);
}

int32_t card_file_read(int32_t handle, void* buffer, int32_t bytes) {
  int32_t r = -1;
  // Only -1 is tried again, up to 120 times without a frame between; a short count goes back to
  // the caller, which compares it with the size it asked for.
  for (int i = 0; i < 120 && r == -1; ++i) r = g_layer->read(handle, buffer, bytes);
  return r;
}

int32_t card_file_write(int32_t handle, const void* buffer, int32_t bytes) {
  int32_t r = -1;
  for (int i = 0; i < 120 && r == -1; ++i) r = g_layer->write(handle, buffer, bytes);
  return r;
}

int32_t card_file_probe(const char* name) {
  const int32_t h = card_file_open(name, kCardRead);
  if (h < 0) return 0;
  Close(h);
  return 1;
}

// The format call's own result is not used: success is a status of 0 read back afterwards.
int32_t card_format(int32_t port) {
  g_layer->format(port == 0 ? "bu00:" : "bu10:");
  return card_status(port) == 0 ? 0 : -1;
}

// ---- Drawing ----------------------------------------------------------------------------------

void card_frame_draw() {
  const Texts& t = T();
  text_sprites_put_styled(t.frame_record.data(), kAttrFrame);
  constexpr int32_t kEntries[7] = {45, 66, 87, 108, 129, 150, 171};
  // The rows go from y 134 down to 50 in steps of 14, each with 21 entries set aside for its 17
  // characters.
  for (int i = 0; i < 7; ++i) text_sprites_put_run(24, 134 - 14 * i, kEntries[i], t.frame_runs[size_t(i)].data());
}

void card_message(int32_t type, int32_t port) {
  if (type < 0 || type > 8) return;
  const TextSet& set = T().messages[type];
  // Types 5 to 8 show their lines for any port, types 0 to 4 only for port 0; otherwise the
  // heading stands alone.
  ShowLines(set, type >= 5 || port == 0 ? set.count - 1 : 0);
  card_wait_frames(2);
  card_wait_input(240);
}

// ---- The menu and the questions -----------------------------------------------------------

int32_t card_menu_choose(int32_t start_row) {
  // The cursor outlives the call, so the menu comes back on the row last used; a start_row of 1 or
  // 2 puts it on the first row instead.
  static int32_t cursor = 1;
  if (start_row == 1 || start_row == 2) cursor = 1;
  const TextSet& menu = T().menu;
  const auto draw = [&] {
    PutBlock(menu, 0, kAttrHeading);
    for (int row = 1; row <= 3; ++row) PutBlock(menu, row, row == cursor ? kAttrCursorRow : kAttrRow);
  };
  text_sprites_clear();
  draw();
  text_sprites_put_styled(T().menu_note.data(), kAttrMenuNote);
  card_wait_frames(2);
  for (;;) {
    card_scroll_step();
    const uint16_t p = Pressed();
    if (p & kConfirm) {
      Sound(kSoundYes);
      return cursor;
    }
    // The clamp stops the cursor at both ends without wrapping, and since a stopped cursor is
    // unchanged, it makes no sound.
    const int32_t to = std::clamp(cursor + pad_updown(), 1, 3);
    if (to != cursor) {
      Sound(kSoundMove);
      cursor = to;
    }
    draw();
    text_layer_draw();
    // 255 stands for leaving without a choice, here and in Answer. Confirm is tested earlier in
    // the pass, so it wins over START.
    if (p & kPadStart) return 255;
    gtask_wait(1);
  }
}

namespace {

// The answers' loop of a question: 5 or 6 on confirm, 255 on cancel.
// `cancel_sound` is made on cancel.
int32_t Answer(const TextSet& set, int32_t& selected) {
  // After a change of answer, confirm is ignored for one pass: the count is set to 2, the next
  // pass lowers it to 1 and refuses, and the one after reaches 0 and accepts.
  int cool_down = 0;
  for (;;) {
    card_scroll_step();
    if (cool_down > 0) --cool_down;
    const uint16_t p = Pressed();
    // Returns without a sound, as the right one depends on the answer and is left to the caller;
    // cancel makes its own below.
    if ((p & kConfirm) && cool_down == 0) return selected;
    if (pad_leftright() != 0) {
      selected = selected == 5 ? 6 : 5;
      Sound(kSoundMove);
      cool_down = 2;
    }
    ShowAnswers(set, selected);
    text_layer_draw();
    if (p & kCancel) {
      Sound(kSoundNo);
      return 255;
    }
    gtask_wait(1);
  }
}

}  // namespace

int32_t card_confirm(int32_t question, int32_t kind) {
  // The clamp keeps out the format question, which card_format_screen handles with its own working
  // message.
  const TextSet& set = T().questions[std::clamp(question, 0, int32_t(kFormat) - 1)];
  // Kind 32 starts on NO, so a confirm pressed at once changes nothing on the card.
  int32_t selected = kind == 32 ? 6 : 5;
  text_sprites_clear();
  card_frame_draw();
  ShowQuestion(set, selected);
  card_wait_frames(2);
  LayoutFrames(2);
  const int32_t r = Answer(set, selected);
  if (r == 255) return r;
  Sound(r == 5 ? kSoundYes : kSoundNo);
  gtask_wait(1);
  gtask_wait(1);
  return r;
}

int32_t card_confirm_save() { return card_confirm(card_save_exists(0) == 1 ? kSaveOver : kSaveNew, 32); }

// Alternates between menu and operation until START. menu_block is 0 while a row is chosen and 1
// while an operation runs. Result 254, a format turned down during a save, sends the cursor back
// to the first row; other results leave it where it was.
void card_menu() {
  int32_t start = 1;
  for (;;) {
    const int32_t row = card_menu_choose(start);
    main_requests.menu_block = 0;
    if (row == 255) return;
    const int32_t answer = row == 1 ? card_confirm_save() : card_confirm(row == 2 ? kLoad : kDefault, 32);
    start = 0;
    if (answer == 6 || answer == 255) continue;
    main_requests.menu_block = 1;
    // Cleared before each operation, since card_save_default raises it and the progress texts are
    // picked by it.
    card_screens.new_data = 0;
    const int32_t r = row == 1 ? card_save() : row == 2 ? card_load() : card_save_default();
    start = r == 254 ? 2 : 0;
  }
}

// Scrolls for 60 frames, clears the text, sets state 2 and the card colours, and runs the menu
// until it is left; then scrolls for another 60 frames, clears the text again and sets state 0.
void screen_scroll_wait() {
  Sound(kSoundYes);
  ScrollFrames(60);
  text_sprites_clear();
  card_wait_frames(2);
  SetState(2);
  card_scroll_step();
  const std::array<uint16_t, 96> colours = CardColours();
  std::copy(colours.begin(), colours.end(), palettes.source.bank(8) + 96);
  pal_banks_commit();
  ++palettes.changed;
  gtask_wait(1);
  card_scroll_step();
  // Must be set before the menu runs, because the operations choose their version block by it.
  card_screens.version = uint8_t(demo_version.index);
  card_menu();
  Sound(kSoundYes);
  ScrollFrames(60);
  for (int i = 0; i < 2; ++i) {
    bg_layer2_layout_wrap_at(0);
    text_sprites_clear();
    text_layer_draw();
    gtask_wait(1);
    bg_layers[2].scroll_y += 1;
  }
  bg_layer2_layout_wrap_at(0);
  SetState(0);
}

// ---- The operations ---------------------------------------------------------------------------

int32_t card_save_write(int32_t port) {
  const int32_t s = card_status(port);
  if (s == 4) return -4;
  if (s == 1) return -1;
  if (s != 0) return -2;
  CardSaveRecord& r = card_screens.record;
  // Clears the header up to the image; the image and the checksum are both assigned below. The
  // cleared title also supplies the closing zero for the copy that stops one byte short.
  std::memset(&r, 0, offsetof(CardSaveRecord, image));
  std::memcpy(r.magic, "SC", 2);
  r.icon_flag = 17;
  r.blocks = 1;
  std::strncpy(r.title, "FIGHTERS SETTINGS", sizeof r.title - 1);
  // The two lower five-bit fields are both 2 * i, at most 30, and the upper one is 31: i = 1 gives
  // 2 + 64 + 31744 = 31810.
  for (int i = 0; i < 16; ++i) r.icon_colours[i] = uint16_t((i * 2) | (i * 2) << 5 | 31 << 10);
  // Draws a diagonal ramp: row plus column, halved, runs from 0 to 15, and 0x11 repeats it in both
  // halves of the byte. Pixel 33 is row 2, column 1, so 3 / 2 = 1 gives 0x11.
  for (int i = 0; i < 256; ++i) r.icon_pixels[i] = uint8_t(((i >> 4) + (i & 15)) / 2 * 0x11);
  r.image = card_screens.image;
  // Summed over the record's own copy, after it is filled, so the two agree when
  // card_record_intact reads them back.
  r.checksum = card_image_checksum(r.image);
  LayoutFrames(2);
  const int32_t h = card_file_open(kCardSaveName, kCardWriteUnbuffered);
  if (h < 0) {
    Close(h);
    // No file could be opened, so one is created. card_create writes card_screens.record as filled
    // above, so it relies on that having been done.
    return card_create(port);
  }
  if (card_screens.new_data != 0) {
    text_sprites_clear();
    card_frame_draw();
    ShowProgress(T().save_progress_new);
  }
  LayoutFrames(2);
  for (int i = 0; i < 10; ++i) {
    if (card_file_write(h, &r, kRecordBytes) == kRecordBytes && card_status(port) == 0) {
      return Close(h) < 0 ? -1 : 0;
    }
  }
  Close(h);
  return -2;
}

int32_t card_create(int32_t port) {
  LayoutFrames(2);
  int32_t h = card_file_open(kCardSaveName, kCardCreate);
  if (h < 0) {
    Close(h);
    // A refused create on a card that is still there gives -3, which card_save shows as no free
    // block.
    return card_status(port) == 1 ? -1 : -3;
  }
  if (Close(h) < 0) return -2;
  text_sprites_clear();
  card_frame_draw();
  ShowProgress(T().save_progress);
  LayoutFrames(2);
  h = card_file_open(kCardSaveName, kCardWrite);
  if (card_file_write(h, &card_screens.record, kRecordBytes) != kRecordBytes) {
    Close(h);
    Close(h);
    card_file_probe(kCardSaveName);
    return -2;
  }
  return Close(h) < 0 ? -1 : 0;
}

// The reading half of a save: it brings the card's image in first, so that the other versions'
// settings on the card are kept when the record is written back. A missing file gives -3, with
// which card_save goes on.
int32_t card_load_read(int32_t port, const char* name) {
  LayoutFrames(2);
  const int32_t h = card_file_open(name, kCardReadUnbuffered);
  if (h < 0) {
    const int32_t s = card_status(port);
    if (s == 4) {
      for (int i = 0; i < 8; ++i) {
        // Status 4 has to hold for eight more readings before it is reported as -4; any other
        // value among them makes it a plain failure.
        if (card_status(port) != 4) return -2;
      }
      return -4;
    }
    return s == 1 ? -1 : -3;
  }
  if (ReadRecord(h, port) != 0) return -2;
  card_screens.image = card_screens.record.image;
  SetState(4);
  save_image_restore(card_screens.image, card_screens.version);
  SetState(3);
  // Shows the saving text although this is a read, as it is the first step of a save.
  ShowProgress(card_screens.new_data != 0 ? T().save_progress_new : T().save_progress);
  return 0;
}

int32_t card_load_apply(int32_t port, const char* name) {
  const int32_t s = card_status(port);
  // Status 4 while the file still opens is taken as a read failure, not as a new card.
  if (s == 4) return card_file_probe(name) == 0 ? -4 : -2;
  if (s == 1) return -1;
  if (s != 0) return -2;
  if (card_screen_state == 2) LayoutFrames(2);
  const int32_t h = card_file_open(name, kCardReadUnbuffered);
  if (h < 0) return -3;
  ShowProgress(T().load_progress);
  if (ReadRecord(h, port) != 0) return -2;
  // Reached only with an intact record, so a failed load leaves the image and the live settings as
  // they were.
  card_screens.image = card_screens.record.image;
  save_image_restore(card_screens.image, card_screens.version);
  settings_apply();
  return 0;
}

namespace {

void Notice(const TextSet& set) {
  ShowLines(set, set.count - 1);
  card_wait_frames(2);
  card_wait_input(240);
}

}  // namespace

int32_t card_load() {
  card_file_probe(kCardSaveName);
  SetState(3);
  const int32_t r = card_load_apply(0, kCardSaveName);
  // State 2 comes back before the result is shown, so the background scrolls behind the message.
  SetState(2);
  switch (r) {
    case -1: card_message(6, 0); break;
    case -2: card_message(2, 0); break;
    case -3: card_message(4, 0); break;
    case -4: Notice(T().new_card); return 255;
    case 0: Notice(T().load_done); break;
    default: break;
  }
  return r;
}

// Reads the card's image, puts the current settings into it and writes it back. A card that keeps
// answering -4 leads to the format question, and after a format the loop reads again. A result of
// -3, no file yet, passes both tests below and goes on to the write.
int32_t card_save() {
  int32_t r = 0;
  for (;;) {
    SetState(3);
    r = card_load_read(0, kCardSaveName);
    for (int i = 1; i < 4 && r == -4; ++i) {
      card_file_probe(kCardSaveName);
      r = card_load_read(0, kCardSaveName);
    }
    if (r != -4) break;
    // If the save opens after all, the card is not blank, so the save fails here instead of
    // offering a format.
    if (card_file_probe(kCardSaveName) != 0) {
      r = -2;
      break;
    }
    if (card_format_screen(0) != 0) return 254;
    ShowProgress(T().save_progress);
  }
  if (r == -1) {
    card_message(5, 0);
    return r;
  }
  if (r == -2) {
    card_message(1, 0);
    return r;
  }
  // Runs after the read, which replaces the image, and before the packing, which takes the
  // version's tables from the store filled here; in another order old settings would be written.
  card_tables_store();
  save_image_pack();
  const int32_t w = card_save_write(0);
  SetState(2);
  card_screens.version = uint8_t(demo_version.index);
  switch (w) {
    case -3: card_message(3, 0); break;
    case -1: card_message(5, 0); break;
    case -2:
    case -4: card_message(1, 0); break;
    case 0: Notice(T().save_done); break;
    default: break;
  }
  return w;
}

int32_t card_save_default() {
  ++card_screens.new_data;
  SetState(3);
  int32_t r;
  // Rewrites an existing save only: when the file does not open nothing is written, and the status
  // decides between no card, a new card and no save.
  if (card_file_probe(kCardSaveName) == 0) {
    const int32_t s = card_status(0);
    r = s == 1 ? -1 : s == 4 ? -4 : -3;
  } else {
    // Puts defaults into the current version's block and the linked tables; the other two blocks
    // are written as the image holds them.
    card_image_prepare();
    r = card_save_write(0);
  }
  SetState(2);
  text_sprites_clear();
  card_frame_draw();
  if (r == -2 || r == -1) {
    card_message(r == -2 ? 7 : 6, 0);
    card_wait_frames(2);
  } else if (r == -4) {
    Notice(T().new_card);
  } else if (r == 0 || r == -3) {
    // The card's directory never finds the save here, so a rewrite ends in
    // the no-save message, as on the console's port.
    if (card_save_exists(0) == 1) Notice(T().default_done);
    else card_message(8, 0);
  }
  return r;
}

// Returns 0 only when the card ends with status 0, and 255 when the player declines or the format
// fails. State 2 lasts while the question is open, and 3 while the card is worked on.
int32_t card_format_screen(int32_t port) {
  card_file_probe(kCardSaveName);
  const TextSet& set = T().questions[kFormat];
  int32_t selected = 6;
  text_sprites_clear();
  card_frame_draw();
  ShowQuestion(set, selected);
  card_wait_frames(2);
  LayoutFrames(2);
  SetState(2);
  const int32_t answer = Answer(set, selected);
  if (answer != 5) {
    // Cancel has already made its sound in Answer, so only a chosen NO needs one.
    if (answer == 6) Sound(kSoundNo);
    return 255;
  }
  Sound(kSoundYes);
  SetState(3);
  ClearBlocks();
  PutBlock(set, 0, kAttrHeading);
  PutBlock(set, 7, kAttrLine);
  PutBlock(set, 8, kAttrLine);
  card_wait_frames(2);
  int32_t s = card_status(port);
  if (s == 4) {
    // Tries to open the save once more and reads the status again; the card is formatted only if
    // that is still 4. A card that is ready by now returns 0 with its contents untouched.
    Close(card_file_open(kCardSaveName, kCardWrite));
    s = card_status(port);
    if (s == 4) s = card_format(port);
  }
  if (s == 0) return 0;
  text_sprites_clear();
  card_frame_draw();
  card_message(0, port);
  SetState(2);
  return 255;
}
