// Character 7's numbers in the three versions and the rules that read only
// them: which sequence a normal attack takes, when a completed command is
// accepted, the slide's glide, the dive's steps, the victory's float, and
// where DAMSON's teleport puts the player. The state routines that run
// these on a bound fighter are not built yet; until then character 7 fights
// as the plain fighter.
#pragma once

#include <cstdint>

// Versions as PlayerVersion gives them.
enum : int32_t { kC7Normal = 0, kC7Aspen = 1, kC7Damson = 2 };

struct C7Data {
  int16_t stand_punch[3], stand_kick[3], crouch_punch[3], crouch_kick[3];
  // ASPEN and DAMSON: a crouching kick limit of 0 means the kick is always far.
  bool zero_limit_far;
  // ASPEN and DAMSON: a jump with vx add 1 to a jumping attack's sequence.
  bool moving_jump_adds;
  int8_t timer_extra;  // added to a drawn time of commands 0 and 1
  int8_t dive_seq;     // the dive's sequence in groups 36 and 37
  int8_t hold_first_damage;
  bool hold_skips_85;  // the hold throw ignores mark 0x85
};
const C7Data& c7_data(int32_t version);

// Shared by every version.
extern const int8_t kC7ThrowBoxes[2][4];     // x, y, half width, half height
extern const uint16_t kC7Command0[4];        // the shot move
extern const uint16_t kC7Command1[6];        // the burst move
extern const int8_t kC7CommandTimes[32];
extern const int16_t kC7StrengthTimes[3];
extern const int32_t kC7SlideSpeeds[3];      // 16.16
constexpr int32_t kC7SlideDecel = -0x10000;  // 16.16 a frame
extern const int16_t kC7DiveSteps[4][2];     // 8.8, x then y, by c7_dive_dir
extern const int16_t kC7FloatTable[32];      // 8.8 y steps
extern const int16_t kC7TeleportDistances[4];
extern const uint8_t kC7PunchPairs[3], kC7KickPairs[3];
constexpr uint8_t kC7HoldTime = 40;
constexpr int16_t kC7DiveHeight = 72;
constexpr int8_t kC7TeleportDelay = 20;

// The sequence of a standing attack (group 32 punch, 33 kick); buttons are
// the side's held buttons, distance opp_distance.
int32_t c7_stand_seq(const C7Data& d, bool kick, int32_t strength, uint16_t distance, uint16_t buttons);
// The sequence of a crouching attack (group 34 punch, 35 kick).
int32_t c7_crouch_seq(const C7Data& d, bool kick, int32_t strength, int16_t distance);
// A crouching kick's sequences 1, 3, 4 and 5 slide.
bool c7_is_slide(int32_t seq);
// A jumping attack's sequence (groups 36 and 37); moving when vx is not 0.
int32_t c7_air_seq(const C7Data& d, int32_t strength, bool moving);
// ASPEN and DAMSON dive on a strong button with down held at y_px 72 or more.
bool c7_dives(int32_t strength, int16_t y_px, uint16_t buttons);
// NORMAL dives on a strong button around the top of any jump.
bool c7_n_dives(int32_t strength, int32_t vy);
// The dive step index: punches 0 (facing +x) and 3, kicks 1 (facing +x) and 2.
int32_t c7_dive_dir(bool kick, bool facing_plus);

// The strength a command completed with (its button bits), and whether the
// recogniser's remaining time accepts it.
int32_t c7_command_strength(uint16_t bits);
bool c7_command_in_time(int32_t timer, int32_t strength);
// A time drawn for command 0 or 1 (commands) or DAMSON's teleport.
int32_t c7_command_time(const C7Data& d, uint8_t rand, bool teleport);

// The pixels a slide of a strength glides, frame by frame until the speed
// turns negative; returns the frames and adds the distance to *pixels.
int32_t c7_slide_glide(int32_t strength, int32_t* pixels);

// Whether the victory takes the floating pose.
uint16_t c7_victory_mask(bool special_bout, int32_t rounds_won);
bool c7_victory_floats(uint8_t rand, bool special_bout, int32_t rounds_won);

// DAMSON's teleport: a pair that went down or up together this frame.
bool c7_pair_together(uint16_t buttons, uint16_t prev, const uint8_t (&pairs)[3]);
// The variant of a punch or kick teleport; back is c7_cmd2_back.
int32_t c7_teleport_variant(bool punch, bool back, int16_t opp_x, int16_t x);
// Where the teleport puts a player standing at x.
int16_t c7_teleport_x(int16_t origin_x, int16_t x, int32_t variant);

// A recogniser of command 0 or 1: step 0 idle, 1 directions under way, 2
// waiting for the button; timer the frames left for the next input; done
// once accepted; index the next word of the command to match.
struct C7CommandRecord {
  int8_t step, timer, done, index;
};
// One frame of a recogniser over its command's words (dir the direction
// part of buttons_prev_rel). Returns the button bits it completed with, 0
// when none; a completion leaves the record for c7_command_complete. Draws
// a new time (rand8) only where the motion moves on.
uint16_t c7_recognise(C7CommandRecord& r, const uint16_t* words, const C7Data& d, uint16_t dir, uint16_t buttons_new,
                      uint16_t buttons_released);
// The command buffer's fields of PlayerWork that a completion writes.
struct C7Buffer {
  uint8_t& locked;   // cmd_buffer_locked
  int8_t& index;     // cmd_index
  int8_t& strength;  // cmd_strength
};
// A completion with bits of command (0 or 1): nothing while a shot is out;
// a completion out of time clears the record; one while the side cannot act
// arms the buffer and waits. Returns true when the record is done (the
// caller sets attacking).
bool c7_command_complete(C7CommandRecord& r, uint16_t bits, int32_t command, int8_t& strength_field, bool shot,
                         bool input_blocked, bool cmd_buffered, C7Buffer buffer);

// DAMSON's teleport recogniser: toward or away, down, then down and the
// first direction, then a punch or kick pair together.
struct C7TeleportRecogniser {
  int8_t step, timer;
  uint8_t back;  // begun away, exclusive-or facing
  uint16_t dir;  // the direction expected last
};
enum : int32_t { kC7TeleportNone = 0, kC7TeleportPunch = 1, kC7TeleportKick = 2 };
// One frame (dir the direction part of buttons_rel). Returns the form of a
// teleport to start, or none.
int32_t c7_teleport_recognise(C7TeleportRecogniser& t, uint16_t dir, uint16_t buttons, uint16_t prev, uint8_t facing,
                              bool special_bout);
