// The fighters' move descriptions as the data builder compiles them
// (titles/damson/data/fighters/c<N>.txt into a generated table of frame
// rows), and what characters 0 and 4's routines start and wait on, which
// the builder checks each description against before it writes a row.
#pragma once

#include <cstdint>

// One frame of a described move, in its group and sequence. A shot's
// frames are group kMoveShotGroup: no body, the shot's push box.
struct MoveFrame {
  uint8_t group, sequence;
  uint16_t time;
  int16_t attribute;  // the mark in the low byte; negative on a closing frame
  int16_t jump;       // a closing frame's step to the next (0 holds it)
  uint8_t crouching;
  uint8_t attack;     // the attack box
  uint8_t kind;       // the kind of attack it shows a computer opponent
  uint8_t over;       // the attack's end: a computer's guard may drop
  int8_t picture;     // one of the moves' own pictures; -1 the group's
};
inline constexpr uint8_t kMoveShotGroup = 0xff;
inline constexpr int kMoveSequences = 16;

// What a group's routine waits on in each sequence it starts.
enum MoveWait : uint8_t {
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

// The generated rows of each described character (nullptr, 0 without).
struct MoveFrames {
  const MoveFrame* rows;
  int count;
};
MoveFrames move_frames(int32_t character);
