// The console version's option menu and memory-card screens. They edit
// the program's live settings (CedarOptionBlock) and draw with packets of
// their own, linked into the current draw buffer's ordering table, from the
// images they upload at their start. The card library answers through its
// table of entries; with the fixed answers no card ever answers, so each
// card step ends on the "no card" picture.
#include "titles/cedar/screens/card_menu.h"

#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/prim.h"
#include "portlayer/vram.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/screens/card_file.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/machine/tasks.h"

// The one state the whole menu runs on. phase picks what cedar_card_menu_step does in a call, and
// step is CardStep's own position within kMenuCard. A reset assigns a fresh value, so nothing here
// outlives a restart of the menu.
CedarCardMenuState cedar_card_menu = {};
// The mode cedar_request_exit hands to cedar_program_mode. It must hold the wanted mode before the
// menu ends.
uint16_t cedar_exit_pending = kModeStartAtDemo;

namespace {

// A fade takes 128 / 4 = 32 calls of cedar_card_menu_step each way.
constexpr int32_t kFadeStep = 4;
// 128 is the level at which the console's GPU draws a texture in its own colours, so Tint can use
// the brightness directly.
constexpr int32_t kFullBrightness = 128;
// The effect the volume rows play as their sample.
constexpr int32_t kSampleCode = 108;
// The short pulse of the vibration row: motor 1 of both pads.
constexpr int32_t kPulseFrames = 15, kPulseLevel = 200;
// The index is the 2-bit code stored in the key configuration, so the order must stay that of
// kButtons.
constexpr int32_t kFaceBits[4] = {kCardPadCircle, kCardPadCross, kCardPadSquare, kCardPadTriangle};

// The card library's software events, one per answer in answer order: I/O
// done, error, time-out, new card.
constexpr uint32_t kCardEventClass = 0xF4000001;
// Poll returns the index of the event that fired as the answer, so this order must agree with
// kCardError, kCardTimeOut and kCardNew.
constexpr uint32_t kCardEventSpecs[4] = {0x0004, 0x8000, 0x0100, 0x2000};
constexpr int32_t kCardEventMode = 0x2000;
// Card file modes: read, write, and create with the block count above.
constexpr int32_t kCardRead = 1, kCardWrite = 2, kCardCreate = 0x0200 | 1 << 16;

// ---- Drawing -----------------------------------------------------------------------------

constexpr int kTextPackets = 480;
// Everything one frame can draw. The ordering table refers to these packets until the frame has
// been drawn, so they are static rather than locals of Draw.
struct MenuPackets {
  PrimTile background;
  PrimDrawMode mode;
  PrimSprt picture;
  PrimSprt text[kTextPackets];
  int used;
};
// One set for each draw buffer, so building a frame does not overwrite the packets linked for the
// other buffer.
MenuPackets g_packets[2];

// Texture page and palette of the menu image, set by LoadImages and used by the sprites.
uint16_t g_tpage = 0, g_clut = 0;

MenuPackets& Packets() { return g_packets[&cedar_current_draw_buffer() == &cedar_draw_buffers[0] ? 0 : 1]; }

void Tint(PrimHead& h) { h.r = h.g = h.b = uint8_t(cedar_card_menu.brightness); }

// Adds one 8 x 8 sprite per character. The font has 16 glyphs a row starting at 0x20: 'A' (0x41)
// is glyph 0x21, so u = 1 * 8 and v = 2 * 8. Spaces, lower case and anything else outside
// 0x21-0x5F move x on but use no packet. Once 480 packets are used, the rest of the text is
// dropped.
void Text(MenuPackets& p, int x, int y, const char* s) {
  for (; *s != 0 && p.used < kTextPackets; ++s, x += 8) {
    const int c = uint8_t(*s);
    if (c <= 0x20 || c > 0x5F) continue;
    PrimSprt& t = p.text[p.used++];
    prim_set_sprt(&t);
    Tint(t.head);
    t.x = int16_t(x);
    t.y = int16_t(y);
    t.u = uint8_t(((c - 0x20) & 15) * 8);
    t.v = uint8_t(((c - 0x20) >> 4) * 8);
    t.clut = g_clut;
    t.w = t.h = 8;
  }
}

const char* const kDifficulty[4] = {"EASY", "NORMAL", "HARD", "HARDEST"};
const char* const kButtons[4] = {"CIRCLE", "CROSS", "SQUARE", "TRIANGLE"};
const char* const kFunctions[3] = {"ATTACK", "JUMP", "SPECIAL"};
const char* const kActions[3] = {"SAVE", "LOAD", "FORMAT"};

// Each function has two bits, function 0 lowest: 0x24 holds codes 0, 1 and 2 for functions 0, 1
// and 2. The mask keeps the result in 0-3, a valid index for kButtons.
int KeyField(uint8_t keys, int function) { return (keys >> (2 * function)) & 3; }

void RowText(MenuPackets& p, int row, int y) {
  char value[40] = "";
  const CedarOptionBlock& o = cedar_options;
  const char* label = "";
  switch (row) {
    case kRowDifficulty:
      label = "DIFFICULTY";
      // The mask keeps the index inside the four names whatever the option byte holds.
      std::snprintf(value, sizeof value, "%s", kDifficulty[o.difficulty[0] & 3]);
      break;
    case kRowSoundTest:
      label = "SOUND TEST";
      std::snprintf(value, sizeof value, "%02d", int(cedar_card_menu.track));
      break;
    case kRowLives:
      label = "LIVES";
      std::snprintf(value, sizeof value, "%d", int(o.lives[0]));
      break;
    case kRowVibration:
      label = "VIBRATION";
      std::snprintf(value, sizeof value, "%s", o.vibration[0] != 0 ? "ON" : "OFF");
      break;
    case kRowCard:
      label = "MEMORY CARD";
      std::snprintf(value, sizeof value, "%s", kActions[cedar_card_menu.action]);
      break;
    case kRowMusicVolume:
      label = "MUSIC VOLUME";
      std::snprintf(value, sizeof value, "%d", int(o.music_volume));
      break;
    case kRowEffectVolume:
      label = "EFFECT VOLUME";
      std::snprintf(value, sizeof value, "%d", int(o.effect_volume));
      break;
    default:
      // What is left must be one of the three key rows, since the difference indexes kFunctions
      // directly.
      label = kFunctions[row - kRowKeyFirst];
      // The first name is padded to eight, the length of TRIANGLE, so the 2P part stays in place
      // as the buttons change.
      std::snprintf(value, sizeof value, "1P %-8s 2P %s", kButtons[KeyField(o.keys[0], row - kRowKeyFirst)],
                    kButtons[KeyField(o.keys[1], row - kRowKeyFirst)]);
      break;
  }
  Text(p, 40, y, label);
  Text(p, 168, y, value);
}

// The pictures are strips 32 lines high, one below the other from kCedarMenuPictureV, and n picks
// the strip. At x 64 the 256-pixel strip is centred on the 384-pixel screen.
void Picture(MenuPackets& p, int n) {
  prim_set_sprt(&p.picture);
  Tint(p.picture.head);
  p.picture.x = 64;
  p.picture.y = 96;
  p.picture.u = 0;
  p.picture.v = uint8_t(kCedarMenuPictureV + 32 * n);
  p.picture.clut = g_clut;
  p.picture.w = 256;
  p.picture.h = 32;
}

// The frame's packets, into the current ordering table's nearest entry:
// the dark ground first, the page, then the text or the picture.
void Draw() {
  MenuPackets& p = Packets();
  p.used = 0;
  const CedarCardMenuState& m = cedar_card_menu;
  bool picture = false;
  if (m.phase == kMenuMessage) {
    Picture(p, m.message);
    picture = true;
  } else if (m.phase == kMenuQuestion || m.phase == kMenuCard) {
    Picture(p, kCedarMenuQuestionPicture);
    picture = true;
    // During kMenuCard the picture and the action's name stay up, but the choice is no longer
    // shown.
    if (m.phase == kMenuQuestion) {
      Text(p, 136, 144, m.yes ? ">YES    NO" : " YES   >NO");
    }
    Text(p, 136, 72, kActions[m.action]);
  } else {
    Text(p, 168, 16, "OPTION");
    for (int i = 0; i < kCedarMenuRows; ++i) {
      const int row = kCedarMenuOrder[i];
      const int y = 40 + 18 * i;
      if (row == m.row) Text(p, 24, y, ">");
      RowText(p, row, y);
    }
  }
  // Entry 0 is drawn last: the menu covers the program's layers.
  uint32_t* entry = cedar_current_draw_buffer().entries;
  // Within one entry, a packet linked later is drawn earlier. The links therefore run from front
  // to back: text, picture, page, and the ground last.
  for (int i = 0; i < p.used; ++i) cedar_ot_link(entry, &p.text[i]);
  if (picture) cedar_ot_link(entry, &p.picture);
  // Sprite packets carry no texture page of their own, so this packet has to be drawn before them
  // and is linked after them.
  prim_set_draw_mode(&p.mode, 0, 0, g_tpage);
  cedar_ot_link(entry, &p.mode);
  prim_set_tile(&p.background);
  // The ground fades with the rest: at brightness 64 its green is 24 * 64 / 128 = 12.
  p.background.head.r = uint8_t(16 * m.brightness / kFullBrightness);
  p.background.head.g = uint8_t(24 * m.brightness / kFullBrightness);
  p.background.head.b = uint8_t(64 * m.brightness / kFullBrightness);
  p.background.x = p.background.y = 0;
  p.background.w = 384;
  p.background.h = 240;
  cedar_ot_link(entry, &p.background);
}

// ---- The images ----------------------------------------------------------------------------

void LoadImages() {
  // Cleared first, so a missing file or a failed upload leaves it at 0. The menu runs on in either
  // case.
  cedar_card_menu.images = 0;
  const int file = cedar_data_file_open(kCedarMenuImageFile, 0);
  if (file < 0) {
    DebugPrint("cedar_card_menu_step: %s not found\n", kCedarMenuImageFile);
    return;
  }
  const int n = cedar_data_file_read(file, cedar_load_buffer, kCedarLoadBufferBytes);
  cedar_data_file_close(file);
  // Testing n first keeps a failed read, zero or negative, from being turned into a huge unsigned
  // size.
  if (n > 0 && cedar_vram_load_tims(cedar_load_buffer, 1, uint32_t(n)) >= 0) cedar_card_menu.images = 1;
  g_tpage = gpu_get_tpage(0, 0, kCedarMenuImageX, kCedarMenuImageY);
  g_clut = gpu_get_clut(kCedarMenuClutX, kCedarMenuClutY);
}

// ---- The option menu -----------------------------------------------------------------------

uint32_t Pressed() { return cedar_pad_word & ~cedar_pad_word_prev; }
// Both pads' new presses in one half.
uint32_t PressedEither() { return (Pressed() | Pressed() >> 16) & 0xffff; }

// A value past one end goes to the other end; it is not a modulo. Arguments are signed, so a byte
// option of 0 stepped down arrives as -1 and becomes hi.
int32_t Wrap(int32_t v, int32_t lo, int32_t hi) { return v < lo ? hi : v > hi ? lo : v; }

// A face button newly pressed on one pad gives its code to the row's
// function; the function that held the code takes the row's old one.
void KeyRow(int function, uint8_t& keys, uint32_t pressed) {
  // Codes are tried in kFaceBits order and the first one pressed wins. Example with keys 0x24,
  // function 0 and cross (code 1): old is 0, function 1 held code 1 and takes 0, giving 0x20, then
  // function 0 takes 1, giving 0x21. Three functions with different codes thus keep different
  // codes.
  for (int code = 0; code < 4; ++code) {
    if ((pressed & uint32_t(kFaceBits[code])) == 0) continue;
    // Read before the loop, because the function that loses its button receives this code.
    const int old = KeyField(keys, function);
    for (int g = 0; g < 3; ++g) {
      if (g != function && KeyField(keys, g) == code) keys = uint8_t((keys & ~(3 << (2 * g))) | old << (2 * g));
    }
    keys = uint8_t((keys & ~(3 << (2 * function))) | code << (2 * function));
    return;
  }
}

void Options() {
  CedarCardMenuState& m = cedar_card_menu;
  CedarOptionBlock& o = cedar_options;
  const uint32_t p = PressedEither();
  // Start is handled first and returns, so no other press of the same frame changes an option. The
  // key settings are not copied, as each pad has its own.
  if (p & kCardPadStart) {
    // Player 2 plays with player 1's choices.
    o.difficulty[1] = o.difficulty[0];
    o.lives[1] = o.lives[0];
    o.vibration[1] = o.vibration[0];
    m.phase = kMenuFadeOut;
    return;
  }
  // The cursor moves in screen order, so the row's place in kCedarMenuOrder is looked up first.
  // m.row must be in that table, as nothing else ends the search.
  int at = 0;
  while (kCedarMenuOrder[at] != m.row) ++at;
  if (p & kCardPadUp) m.row = kCedarMenuOrder[Wrap(at - 1, 0, kCedarMenuRows - 1)];
  if (p & kCardPadDown) m.row = kCedarMenuOrder[Wrap(at + 1, 0, kCedarMenuRows - 1)];
  // A move ends the call, so a left or right pressed in the same frame does not alter the row just
  // reached.
  if (p & (kCardPadUp | kCardPadDown)) return;
  const int32_t step = (p & kCardPadRight) ? 1 : (p & kCardPadLeft) ? -1 : 0;
  switch (m.row) {
    case kRowDifficulty:
      // The wrap runs even when step is 0, so a value outside 0-3 is also brought back into range
      // here.
      o.difficulty[0] = uint8_t(Wrap(o.difficulty[0] + step, 0, 3));
      break;
    case kRowSoundTest:
      m.track = Wrap(m.track + step, 1, kCedarSoundTestTracks);
      // Left and right only change the number; the music changes on a button. Cross wins over the
      // other three when pressed together.
      if (p & kCardPadCross) cedar_music_start(m.track);
      else if (p & (kCardPadCircle | kCardPadSquare | kCardPadTriangle)) cedar_music_stop();
      break;
    case kRowLives:
      o.lives[0] = uint8_t(Wrap(o.lives[0] + step, 1, 9));
      break;
    case kRowVibration:
      if (step != 0 || (p & kCardPadCross)) {
        o.vibration[0] = o.vibration[0] != 0 ? 0 : 1;
        // The pulse is given only on switching to ON, as a sample of the setting.
        if (o.vibration[0] != 0) {
          cedar_pad_set_actuator(0x00, 1, kPulseFrames, kPulseLevel);
          cedar_pad_set_actuator(0x10, 1, kPulseFrames, kPulseLevel);
        }
      }
      break;
    case kRowCard:
      m.action = Wrap(m.action + step, kCardSave, kCardFormat);
      if (p & kCardPadCross) {
        // The question starts at NO, so pressing cross twice does not touch the card.
        m.yes = 0;
        m.phase = kMenuQuestion;
      }
      break;
    case kRowMusicVolume:
    case kRowEffectVolume:
      // Any of these presses sets the volume to 8, whatever the direction, and then plays the
      // sample at the new setting.
      if (step != 0 || (p & kCardPadCross)) {
        if (m.row == kRowMusicVolume) o.music_volume = 8;
        else o.effect_volume = 8;
        cedar_snd_command(kSampleCode);
      }
      break;
    default: {
      // The key rows read the pads apart: pad 1 sets pad 1's configuration.
      const uint32_t both = Pressed();
      KeyRow(m.row - kRowKeyFirst, o.keys[0], both & 0xffff);
      KeyRow(m.row - kRowKeyFirst, o.keys[1], both >> 16);
      break;
    }
  }
}

// ---- The card steps ------------------------------------------------------------------------

int32_t g_events[4] = {};

// Ends a card step with a picture. Leaving kMenuCard stops further CardStep calls until the
// question is answered again.
void Show(int32_t message) {
  cedar_card_menu.message = message;
  cedar_card_menu.shown = 0;
  cedar_card_menu.phase = kMenuMessage;
}

// The first of the four events that has happened, as the step's answer;
// -1 while none has. A card that answers nothing is taken as absent.
int32_t Poll() {
  const CedarCardCalls& card = cedar_card_calls();
  // When several events have fired, the lowest index wins, so I/O done comes before an error.
  for (int32_t i = 0; i < 4; ++i) {
    if (card.event_test(g_events[i]) != 0) return i;
  }
  // Counts one per call without an answer; the call that reaches kCedarCardWaitFrames reports a
  // time-out itself.
  return ++cedar_card_menu.wait >= kCedarCardWaitFrames ? kCardTimeOut : -1;
}

void StartWait() {
  // Events left over from an earlier access would otherwise be read by Poll as the answer to the
  // new one.
  for (int i = 0; i < 4; ++i) cedar_event_clear_stub(kCardEventClass, kCardEventSpecs[i]);
  cedar_card_menu.wait = 0;
}

// Builds header and block in one buffer and writes them in a single call. With display byte 0x11
// the header is 128 + 2 * 128 = 384 bytes, so the file is 384 + 512 = 896.
bool WriteFile(const uint8_t* block) {
  const CedarCardCalls& card = cedar_card_calls();
  uint8_t bytes[kCedarCardHeaderMax + kCedarCardBlockBytes];
  const size_t header = cedar_card_header(bytes, kCedarCardDisplay, kCedarCardTitle, kCedarCardIconColours, kCedarCardIconFrames);
  std::memcpy(bytes + header, block, kCedarCardBlockBytes);
  int file = card.open(kCedarCardFile, kCardCreate);
  // If the file cannot be created it is opened for writing, which puts the new save over an
  // existing one.
  if (file < 0) file = card.open(kCedarCardFile, kCardWrite);
  if (file < 0) return false;
  const int32_t n = int32_t(header + kCedarCardBlockBytes);
  // A short write counts as a failure, and the file is closed either way.
  const bool ok = card.write(file, bytes, n) == n;
  card.close(file);
  return ok;
}

// The header says where the block starts; a file too short for it, or
// without the card's magic, is refused with the block's own checks.
bool ReadFile() {
  const CedarCardCalls& card = cedar_card_calls();
  uint8_t bytes[kCedarCardHeaderMax + kCedarCardBlockBytes] = {};
  const int file = card.open(kCedarCardFile, kCardRead);
  if (file < 0) return false;
  // Asks for the largest possible file; a shorter one is fine as long as it holds the whole block.
  const int32_t n = card.read(file, bytes, int32_t(sizeof bytes));
  card.close(file);
  if (n <= 0 || bytes[0] != 'S' || bytes[1] != 'C') return false;
  // Must follow the same rule as cedar_card_header: 0x10 gives 256, 0x11 gives 384 and 0x12 gives
  // 512. Saves with another number of icon frames can then be loaded too.
  const size_t header = 128 + kCedarCardFrameBytes * (bytes[2] >= 0x12 ? 3 : bytes[2] == 0x11 ? 2 : 1);
  // The largest offset, 512, plus the block is 1024, exactly the buffer's size.
  if (size_t(n) < header + kCedarCardBlockBytes) return false;
  // Checked here to get the reason for the debug print; cedar_card_load_block makes the same check
  // itself before it changes anything.
  const char* why = cedar_card_block_fault(bytes + header);
  if (why != nullptr) {
    DebugPrint("cedar card load: %s\n", why);
    return false;
  }
  return cedar_card_load_block(bytes + header);
}

// Values of m.step. CardStep handles kStepFormat in its default case.
enum : int32_t { kStepCheck = 0, kStepWait = 1, kStepFormat = 2 };

// Does one step per call, so the menu keeps drawing while the card is awaited. Each path ends in
// Show or leaves m.step for the next call.
void CardStep() {
  CedarCardMenuState& m = cedar_card_menu;
  const CedarCardCalls& card = cedar_card_calls();
  switch (m.step) {
    case kStepCheck:
      // The events are cleared before the request; clearing them afterwards could wipe out its
      // answer.
      StartWait();
      card.info(0);
      m.step = kStepWait;
      return;
    case kStepWait: {
      const int32_t answer = Poll();
      if (answer < 0) return;
      if (answer == kCardTimeOut) return Show(kMessageNoCard);
      if (answer == kCardError) return Show(kMessageError);
      // Tested before kCardNew, because a new card stops a save or a load but not a format. The
      // format itself runs in the next call.
      if (m.action == kCardFormat) {
        m.step = kStepFormat;
        return;
      }
      if (answer == kCardNew) return Show(kMessageNewCard);
      if (m.action == kCardSave) {
        uint8_t block[kCedarCardBlockBytes];
        cedar_card_save_block(block);
        return Show(WriteFile(block) ? kMessageSuccess : kMessageError);
      }
      return Show(ReadFile() ? kMessageSuccess : kMessageError);
    }
    default: {
      uint8_t block[kCedarCardBlockBytes];
      // The formatted card gets the default settings, not the live ones, which stay as they are.
      cedar_card_fresh_block(block);
      // The file is written only if the format returned 1.
      return Show(card.format(kCedarCardDevice) == 1 && WriteFile(block) ? kMessageSuccess : kMessageError);
    }
  }
}

}  // namespace

// Runs one frame of the menu and returns 1 once it is over, otherwise 0. A nonzero reset sets
// everything up and then falls into the first fade step in the same call. The events opened here
// are closed only at the end of the fade-out, so a started menu should be run until it returns 1.
int32_t cedar_card_menu_step(int32_t reset) {
  CedarCardMenuState& m = cedar_card_menu;
  if (reset != 0) {
    m = CedarCardMenuState{};
    m.phase = kMenuFadeIn;
    m.track = 1;
    for (int i = 0; i < 4; ++i) {
      g_events[i] = cedar_card_calls().event_open(kCardEventClass, kCardEventSpecs[i], kCardEventMode, nullptr);
    }
    for (int32_t e : g_events) cedar_event_enable_stub(e);
    LoadImages();
  }
  switch (m.phase) {
    case kMenuFadeIn:
      m.brightness += kFadeStep;
      if (m.brightness >= kFullBrightness) {
        m.brightness = kFullBrightness;
        m.phase = kMenuOptions;
      }
      break;
    case kMenuOptions:
      Options();
      break;
    case kMenuQuestion: {
      const uint32_t p = PressedEither();
      // Either direction flips the answer. This comes before the cross test, so a direction and
      // cross in the same frame confirm the flipped answer.
      if (p & (kCardPadLeft | kCardPadRight)) m.yes ^= 1;
      if (p & kCardPadCross) {
        // The last card access left m.step at waiting or formatting, so each new one has to start
        // again from the check.
        m.step = kStepCheck;
        m.phase = m.yes != 0 ? kMenuCard : kMenuOptions;
      }
      break;
    }
    case kMenuCard:
      CardStep();
      break;
    case kMenuMessage:
      // Any new press on either pad closes the message early; otherwise it closes after
      // kCedarMessageFrames calls.
      if (PressedEither() != 0 || ++m.shown >= kCedarMessageFrames) m.phase = kMenuOptions;
      break;
    case kMenuFadeOut:
      m.brightness -= kFadeStep;
      if (m.brightness <= 0) {
        m.brightness = 0;
        m.phase = kMenuDone;
        // The phase has just left kMenuFadeOut, so the events are closed once.
        for (int32_t e : g_events) cedar_event_close_stub(e);
      }
      break;
    default:
      // After the end, further calls draw nothing and keep returning 1.
      return 1;
  }
  cedar_prim_bufs_set(uint8_t(m.brightness));
  Draw();
  // The call that finishes the fade still draws its black frame before it returns 1.
  return m.phase == kMenuDone ? 1 : 0;
}

void cedar_card_menu_task() {
  // Its own stack, as a task sets it when it starts.
  cedar_cpu.a7 = cedar_wram(kWrTask0Stack + 0x80 * 7);
  // Only the first pass resets the menu. The loop has no end of its own: once the menu is done,
  // each pass asks for the exit again.
  for (int32_t reset = 1;; reset = 0) {
    if (cedar_card_menu_step(reset) != 0) cedar_request_exit();
    cedar_cpu.d0 = 1;
    cedar_task_sleep();
  }
}

// Only records the request in the mode and the scheduler's state and then returns, so the calling
// task still goes on to its sleep.
void cedar_request_exit() {
  cedar_program_mode = cedar_exit_pending;
  cedar_scheduler_state = 2;
}
