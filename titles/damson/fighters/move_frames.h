// The fighters' move descriptions as the data builder compiles them
// (titles/damson/data/fighters/c<N>.txt into a generated table of frame
// rows), and what characters 0 and 4's routines start and wait on, which
// the builder checks each description against before it writes a row.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ptr32.h"
#include "titles/damson/work/animation.h"

// One frame of a described move, in its group and sequence. A shot's
// frames are group kMoveShotGroup: no body, the shot's push box.
struct MoveFrame {
  uint8_t group, sequence;
  uint16_t time;
  int16_t attribute;  // the mark in the low byte; negative on a closing frame
  int16_t jump;       // a closing frame's step to the next (0 holds it)
  uint8_t body;       // its body boxes: 0 standing, 1 crouching, 2 lying
  uint8_t attack;     // the attack box
  uint8_t kind;       // the kind of attack it shows a computer opponent
  uint8_t over;       // the attack's end: a computer's guard may drop
  int8_t picture;     // one of the moves' own pictures; -1 the group's
  uint8_t shows;      // the group whose picture draws it (kMoveOwnPicture: its own)
  uint8_t hold;       // the hold index: the entry of the victim's hold list
  uint8_t overlay;    // character 11's overlay index (0 and 255 none)
  uint8_t normal;     // 1: the NORMAL version's own form of its group
  uint16_t parts;     // the attached parts' word (bytes 22-23 in place of over and kind; 0 none)
};
// The shots' frames (a second list for a character with two shots), the
// shared flight frames.
inline constexpr uint8_t kMoveShotGroup = 0xff, kMoveFlightGroup = 0xfe, kMoveSecondShotGroup = 0xfd;
inline constexpr uint8_t kMoveOwnPicture = 0xff;
// The frames every character shares (flight.txt), as a described
// character of this number: the special flight frames a flight with
// fall_pose 1 or 2 starts with (sequences 0 and 1), drawn by the fighter's
// bank.
inline constexpr int kMoveShared = 12;
inline constexpr int kMoveSequences = 16;
// The entries of each character's hold lists (the plain fighter's one), by
// which the builder checks the frames' hold indexes.
inline constexpr uint8_t kMoveHoldEntries[kMoveShared + 1] = {1, 1, 5, 18, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// What a group's routine waits on in each sequence it starts.
enum MoveWait : uint8_t {
  kWaitStarted = 0,  // only started: it exists, its jumps inside it
  kWaitClosing = 1,  // a closing frame ends the move
  kWaitMark = 2,     // a marked frame (the throw's hit, the kick throw's leap)
  kWaitLunge = 4,    // a marked crouch, an unmarked rise, a marked fall
  kWaitLoop = 8,     // the move loops on its closing frame till its routine ends it
  kWaitAttack = 16,  // every frame carries an attack box (a shot)
};
struct MoveNeed {
  uint8_t group;
  uint8_t sequences;  // sequences 0..sequences-1 are started
  uint8_t waits;
  uint8_t loop_first, loop_last;  // the sequences kWaitLoop applies to
  uint8_t first = 0;              // the first sequence the need covers
};
// Characters 0 and 4: their normals, air normals, shot, lunge, rush (the
// spins 2-7 loop), victories and throws; character 4's match pose besides.
inline constexpr MoveNeed kC0MoveNeeds[] = {
    {32, 6, kWaitClosing, 0, 0}, {33, 6, kWaitClosing, 0, 0},
    {34, 3, kWaitClosing, 0, 0}, {35, 3, kWaitClosing, 0, 0},
    {36, 6, kWaitClosing, 0, 0}, {37, 6, kWaitClosing, 0, 0},
    {38, 3, kWaitClosing, 0, 0}, {39, 3, kWaitClosing | kWaitLunge, 0, 0},
    {40, 9, kWaitClosing | kWaitLoop, 2, 7}, {41, 2, kWaitClosing, 0, 0},
    {42, 2, kWaitClosing | kWaitMark, 0, 0}, {kMoveShotGroup, 3, kWaitLoop | kWaitAttack, 0, 2},
};
inline constexpr MoveNeed kC4MoveNeeds[] = {{43, 1, kWaitClosing, 0, 0}};
// Character 1: normals with the toss and the holds (their marks),
// air normals, victories, the rapid punches (the fists loop), the rush and
// the rising kick on their marks.
inline constexpr MoveNeed kC1MoveNeeds[] = {
    {32, 5, kWaitClosing, 0, 0}, {33, 8, kWaitClosing, 0, 0},           {34, 3, kWaitClosing, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 6, kWaitClosing, 0, 0},           {37, 6, kWaitClosing, 0, 0},
    {38, 2, kWaitClosing | kWaitMark, 0, 0}, {39, 6, kWaitClosing | kWaitLoop, 0, 2},
    {40, 3, kWaitClosing | kWaitMark, 0, 0}, {41, 3, kWaitClosing | kWaitMark, 0, 0},
};
// NORMAL characters 1 and 2's move engines: their moves (69 and 62), move
// m sequence m % 16 of group 32 + m / 16, each ending on its closing frame.
inline constexpr MoveNeed kN1MoveNeeds[] = {{32, 16, kWaitClosing, 0, 0}, {33, 16, kWaitClosing, 0, 0},
                                            {34, 16, kWaitClosing, 0, 0}, {35, 16, kWaitClosing, 0, 0},
                                            {36, 5, kWaitClosing, 0, 0}};
inline constexpr MoveNeed kN2MoveNeeds[] = {{32, 16, kWaitClosing, 0, 0}, {33, 16, kWaitClosing, 0, 0},
                                            {34, 16, kWaitClosing, 0, 0}, {35, 14, kWaitClosing, 0, 0}};
// Character 2: normals, air normals, victories, the hold (the bite on
// its mark), the rush and rapid punches looping, the arrival's pose, the
// rising rush (its rise held on its last frame till the fall takes over).
inline constexpr MoveNeed kC2MoveNeeds[] = {
    {32, 7, kWaitClosing, 0, 0}, {33, 6, kWaitClosing, 0, 0},  {34, 3, kWaitClosing, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 6, kWaitClosing, 0, 0},  {37, 6, kWaitClosing, 0, 0},
    {38, 2, kWaitClosing | kWaitMark, 0, 0}, {39, 2, kWaitClosing, 0, 0}, {40, 3, kWaitLoop | kWaitMark, 0, 2},
    {41, 3, kWaitLoop, 0, 2},    {42, 1, kWaitClosing, 0, 0},  {43, 7, kWaitStarted, 0, 0},
};
// Character 3: normals (the throws on their marks), air normals, the shot
// move and rising kick on their release marks, victories, air throws and
// their landings, the ending's pose; the shots loop.
inline constexpr MoveNeed kC3MoveNeeds[] = {
    {32, 8, kWaitClosing | kWaitMark, 0, 0}, {33, 7, kWaitClosing, 0, 0}, {34, 3, kWaitClosing, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 6, kWaitClosing, 0, 0}, {37, 6, kWaitClosing, 0, 0},
    {38, 3, kWaitClosing | kWaitMark, 0, 0}, {39, 3, kWaitClosing | kWaitMark, 0, 0}, {40, 2, kWaitClosing, 0, 0},
    {41, 2, kWaitClosing, 0, 0}, {42, 1, kWaitClosing, 0, 0}, {43, 1, kWaitClosing, 0, 0},
    {44, 1, kWaitClosing, 0, 0}, {kMoveShotGroup, 3, kWaitLoop | kWaitAttack, 0, 2},
};
// Character 6: normals (the kick and low throws on their marks), air
// normals, the command throw, victories and the arrival.
inline constexpr MoveNeed kC6MoveNeeds[] = {
    {32, 10, kWaitClosing, 0, 0}, {33, 8, kWaitClosing | kWaitMark, 0, 0}, {34, 7, kWaitClosing | kWaitMark, 0, 0},
    {35, 3, kWaitClosing, 0, 0},  {36, 9, kWaitClosing, 0, 0},             {37, 7, kWaitClosing, 0, 0},
    {38, 2, kWaitClosing, 0, 0},  {39, 2, kWaitClosing, 0, 0},             {40, 1, kWaitClosing, 0, 0},
};
// Character 5: normals (the throws on their 0x80 marks), air normals with
// the air throws and dive kicks, victories, the spin's wind-up, images
// (the first closing: its turn's sound) and landing, the rapid kick (the
// flurries loop; the finishes end on a frame of 256 and above), the shot
// throw and the shot's loop; the wall jump of the common states.
inline constexpr MoveNeed kC5MoveNeeds[] = {
    {32, 8, kWaitClosing | kWaitMark, 0, 0}, {33, 8, kWaitClosing, 0, 0}, {34, 3, kWaitClosing, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 9, kWaitClosing, 0, 0}, {37, 9, kWaitClosing, 0, 0},
    {38, 1, kWaitClosing, 0, 0}, {39, 1, kWaitClosing, 0, 0}, {40, 2, kWaitClosing | kWaitMark, 0, 0},
    {41, 2, kWaitClosing, 0, 0}, {42, 8, kWaitStarted, 0, 0}, {42, 1, kWaitClosing, 0, 0},
    {43, 2, kWaitClosing, 0, 0}, {44, 6, kWaitStarted, 0, 0}, {44, 3, kWaitLoop, 0, 2},
    {45, 8, kWaitStarted, 0, 0}, {45, 1, kWaitClosing, 0, 0}, {46, 8, kWaitStarted, 0, 0},
    {46, 1, kWaitClosing, 0, 0}, {47, 1, kWaitClosing, 0, 0}, {48, 8, kWaitStarted, 0, 0},
    {48, 1, kWaitClosing, 0, 0}, {49, 8, kWaitStarted, 0, 0}, {49, 1, kWaitClosing, 0, 0},
    {50, 8, kWaitStarted, 0, 0}, {50, 1, kWaitClosing, 0, 0}, {kMoveShotGroup, 1, kWaitLoop | kWaitAttack, 0, 0},
};
// Character 11: the victory's poses looping on their sounds, the back hop
// on its marks, normals, air normals, the cling and the wall jump's leap
// (common states' groups 38 and 39), the air throw, the rush on its marks,
// the dive attack's sequences.
inline constexpr MoveNeed kC11MoveNeeds[] = {
    {32, 2, kWaitLoop | kWaitMark, 0, 1}, {33, 1, kWaitClosing | kWaitMark, 0, 0}, {34, 5, kWaitClosing, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 3, kWaitClosing, 0, 0}, {37, 6, kWaitClosing, 0, 0},
    {38, 1, kWaitLoop, 0, 0}, {39, 1, kWaitClosing, 0, 0}, {40, 2, kWaitLoop, 0, 1}, {40, 1, kWaitMark, 0, 0},
    {41, 3, kWaitClosing | kWaitMark, 0, 0}, {42, 13, kWaitStarted, 0, 0}, {42, 1, kWaitMark, 0, 0},
};
// Character 7: normals with the slides, air normals with the dives, the
// shot and burst moves firing on their marks and looping, the victory's
// poses (the float held on its marked frame), the hold throw and the toss,
// the teleport; the bolts loop, the burst's flares and impact close.
inline constexpr MoveNeed kC7MoveNeeds[] = {
    {32, 6, kWaitClosing, 0, 0},  {33, 12, kWaitClosing, 0, 0}, {34, 6, kWaitClosing, 0, 0},
    {35, 6, kWaitClosing, 0, 0},  {36, 7, kWaitClosing, 0, 0},  {37, 7, kWaitClosing, 0, 0},
    {38, 6, kWaitLoop | kWaitMark, 0, 5}, {39, 2, kWaitMark, 0, 0}, {40, 2, kWaitClosing | kWaitMark, 0, 0},
    {41, 4, kWaitClosing, 0, 0},  {42, 3, kWaitStarted, 0, 0},
    {kMoveShotGroup, 3, kWaitLoop | kWaitAttack, 0, 2}, {kMoveSecondShotGroup, 4, kWaitClosing, 0, 0},
};
// Character 8: victories, normals (the weak punches' repeat frames, the
// throws' marks), air normals, the flying punches (rise and level flight
// looping), the stomp (its rebounds looping, its contact marked), the
// skimming kick's marks; its computer side's round intro (ended on a
// marked frame) and the homing leap's jumps away (leaving on their marks).
inline constexpr MoveNeed kC8MoveNeeds[] = {
    {33, 2, kWaitClosing | kWaitMark, 0, 0}, {43, 12, kWaitMark, 0, 0, 9},
    {32, 2, kWaitClosing, 0, 0}, {34, 5, kWaitClosing, 0, 0}, {34, 1, kWaitMark, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 3, kWaitClosing, 0, 0}, {36, 1, kWaitMark, 0, 0},
    {37, 3, kWaitClosing, 0, 0}, {38, 6, kWaitClosing, 0, 0}, {39, 6, kWaitClosing, 0, 0},
    {40, 3, kWaitClosing | kWaitLoop, 1, 2}, {41, 3, kWaitClosing | kWaitLoop, 1, 2}, {42, 3, kWaitClosing | kWaitLoop, 1, 2},
    {43, 13, kWaitClosing, 0, 0}, {43, 6, kWaitLoop | kWaitMark, 3, 5}, {44, 3, kWaitClosing | kWaitMark, 0, 0},
};
// Character 9: victories, normals (the throws on their mark), air normals,
// the shot move, the rising punch's lunge, the leaping kick's marked
// crouch and its fall; the shots loop.
inline constexpr MoveNeed kC9MoveNeeds[] = {
    {32, 2, kWaitClosing, 0, 0}, {33, 5, kWaitClosing, 0, 0}, {34, 3, kWaitClosing, 0, 0},
    {35, 3, kWaitClosing, 0, 0}, {36, 6, kWaitClosing, 0, 0}, {37, 2, kWaitClosing, 0, 0},
    {38, 3, kWaitClosing | kWaitLunge, 0, 0}, {39, 3, kWaitClosing, 0, 0}, {40, 4, kWaitMark, 0, 0},
    {kMoveShotGroup, 6, kWaitLoop | kWaitAttack, 0, 5},
};
// Character 10: normals on their marks (the held throws looping), air
// normals, the power punch's held frame, the rushes, the victory's poses
// looping (the throwing one on its mark).
inline constexpr MoveNeed kC10MoveNeeds[] = {
    {32, 7, kWaitClosing | kWaitMark | kWaitLoop, 5, 6}, {33, 5, kWaitClosing | kWaitMark, 0, 0},
    {34, 5, kWaitClosing | kWaitMark, 0, 0}, {35, 6, kWaitClosing, 0, 0}, {36, 8, kWaitClosing | kWaitMark, 0, 0},
    {37, 3, kWaitClosing, 0, 0}, {38, 3, kWaitClosing, 0, 0}, {39, 2, kWaitLoop, 0, 1}, {39, 1, kWaitMark, 0, 0},
};
inline constexpr MoveNeed kSharedMoveNeeds[] = {{kMoveFlightGroup, 2, kWaitClosing, 0, 0}};

// The generated rows of each described character (nullptr, 0 without).
struct MoveFrames {
  const MoveFrame* rows;
  int count;
};
MoveFrames move_frames(int32_t character);

// A group built from described rows: its frames in sequence order, each
// sequence's first frame (those past the described ones show the last),
// and a blank record after the last frame (what a look past it reads).
struct MoveGroup {
  std::vector<FighterFrame> frames;
  std::vector<size_t> starts;
  pf::Ptr32<const FighterFrame> sequences[kMoveSequences];
};
// `group`'s rows of `rows` into `g`, each frame drawn by `pattern` unless it
// names one of the moves' pictures; a shot's frames have no body and the
// shot's push box. `normal`: the group's NORMAL form where it has one.
// False when the rows hold none of the group.
bool move_group_build(MoveGroup& g, const MoveFrames& rows, uint8_t group, uint16_t pattern, bool normal = false);

// The plain fighter's animation table with the groups `character`'s
// description holds in their place, in their NORMAL forms for version 0
// (the plain table itself without one):
// kMoveGroups groups, those past the plain fighter's its standing group
// where the description has none.
inline constexpr int kMoveGroups = 64;
const void* move_plain_animations(int32_t character, int32_t version = 2);
// A NORMAL move engine's table: the plain fighter's with the NORMAL forms
// of `character`'s described groups in their place.
const void* move_normal_moves(int32_t character);

// The special flight frame `pose` (1 or 2; nullptr for another) as a
// frame record for anim_set_at.
const uint8_t* move_special_flight(int32_t pose);
