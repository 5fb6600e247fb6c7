// Stand-in until DAMSON's player control and computer opponent replace it and
// player_control.cpp: the two sides' PlayerWork records with the fields the
// main program names, the sides' version selection, the streamed music's
// control (on the module's music player), the stage image uploads, the message
// window's reset and the title flow's entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/standins/work_record.h"

// A side's record (776 bytes; the first 232 are its work record).
struct PlayerWork {
  WorkRecord work;  // the head
  uint8_t version;   // FighterVersion: 0 NORMAL, 1 ASPEN, 2 DAMSON
  uint8_t version2;  // the second version field
  uint8_t chr;
  uint8_t colour;    // colour choice
  uint8_t side;
  uint8_t human;
  uint8_t takes_part;   // 2 when taking part
  uint8_t takes_part2;  // the second take-part byte
  uint8_t round_bytes[3];
  uint8_t playing;
  uint8_t ready;
  uint8_t joined;
  uint8_t variant;
  uint8_t confirmed;
  uint8_t was_playing;
  uint8_t after_was_playing;
  uint8_t pending_chr;  // 255: none
  uint8_t flags;
  uint16_t pad_held, pad_prev, pad_rel, pad_rel_prev, pad_new, pad_released;
  int16_t vitality, vitality_shown, vitality3;
  int16_t confirm_timer;
  pf::Ptr32<PlayerWork> opponent;
  uint32_t score;
  uint32_t bonus_total;
  int32_t ready_countdown;
  uint32_t assisted, cursor_locked, chr_noted, colour_noted;
  // What a match leaves behind, zeroed when a wireless match begins.
  uint8_t hit_pause, last_hit_id, hit_level, reaction, knock_down, guard, reaction_facing, recovery, shot_reaction,
      throw_result, push_state, hold;
  int16_t throw_guard_timer, object_hit_timer;
  uint32_t tally;  // side 0's is zeroed too
  int32_t pos_x;   // the horizontal position (whole pixels)
  uint8_t debug;   // the per-side debug byte
  uint8_t facing;  // 0 faces left, 1 faces right
  uint8_t walk;    // the figure's step phase
  uint8_t pad0;
  // What the hit, push and object checks read and write.
  uint8_t object_hit_flag;
  uint8_t no_object_hit;  // the fighter's attack passes class-0 objects by
  uint8_t catch_byte;
  uint8_t shot_hit_flag;
  uint8_t direction1, direction2;  // the push's directions (the first wins)
  uint8_t left_of;        // 1: left of the opponent after a push
  uint8_t stance;
  uint8_t state;          // the fighter's state (7 and 10 never self-guard)
  uint8_t lock;
  uint8_t no_hit;         // nonzero in either no-hit state
  uint8_t damage_column;
  uint8_t throw_facing;
  uint8_t guard_shown;
  uint8_t down_state;     // 2: the dummy is down
  uint8_t hit_status;     // bit 7 while being hit
  uint8_t stun, busy;
  uint8_t attack_timer;   // the stand-in fighter's attack frames
  uint8_t spare_byte;
  int16_t anim_step;      // negative: the frame's link word names the next
  int16_t gauge;
  int32_t speed;          // 8.8 pixels a frame, signed
  pf::Ptr32<const uint8_t> defence;  // defence bytes by damage column
  pf::Ptr32<WorkRecord> shot;        // the side's shot work
  pf::Ptr32<uint8_t> ending_pictures[2];  // the side's two pictures of the ending
  uint8_t reserved[776 - 376];
};
static_assert(sizeof(PlayerWork) == 776);
static_assert(offsetof(PlayerWork, version) == 232);

extern PlayerWork player_works[2];
// Zeroes the per-match fields of both records (and side 0's tally).
void plr_match_fields_clear();

// The sides' FighterVersion choices and the effects' version.
struct VersionBytes {
  uint8_t selection[2];
  uint8_t effect;
};
extern VersionBytes version_bytes;
inline uint8_t* version_selection() { return version_bytes.selection; }
// Bit 1 of the game options byte.
bool version_mix();

// The streamed music: 1 play stream n, 2 pause, 3 resume, 4 stop, played
// on the shell's music player from the module's music container; pause,
// resume and stop touch the player only for a stream started here.
struct StreamState {
  int32_t stream;  // -1: none
  uint8_t playing;
  uint8_t paused;
};
extern StreamState stream_state;
void xa_init();
// The container's track a stream plays: the stream's looping track in
// order, -1 past the last.
int32_t xa_stream_track(int32_t stream);
void xa_control(int32_t command, int32_t value);
void xa_frame();

// The three stage image pages (the first or the second set) into video
// memory.
void stage_vram_upload();
void stage_vram_upload_b();

void msg_reset();
// Game task 0's entry of the title menu. A start the start confirmation
// chose (StartModeRequest) is taken without the menu: a new game or the
// checkpoint's starts the one-player task, its return the attract's
// demonstration. Otherwise a menu of ours whose one-player game starts the
// one-player task (the other modes are refused); after its time the
// attract's demonstration.
[[noreturn]] void title_flow_task();
// Once a task step of a one-player game: joins by START on the other pad,
// the continue question's answer and time, the game-over effect's end.
void plr_side_service();
// A game event of a work (a fighter's head or a stage object) as a
// vibration code 0-9 for the work's side.
void hud_banner_event(const WorkRecord* work, int32_t event, int32_t type);
