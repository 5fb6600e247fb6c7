// Pad input of a run: an input script (--input FILE), or the window's
// keyboard and gamepad; one sample per vertical blank goes to the pad.
//
// Input script: a text file, one step per line; '#' starts a comment and
// blank lines are skipped.
//
//   COUNT [BUTTON...] [lx=N] [ly=N]   hold these for COUNT frames (1 or more)
//   @FRAME                            hold nothing until frame FRAME
//
// Steps follow one another from frame 1 (frames count vertical blanks from
// 1, as --frames and the frame hashes do); an @FRAME line may not go back.
// Buttons, by name in any case: select start up right down left l r
// triangle circle cross square home, and hold (the HOLD switch: on while the
// step lasts). lx and ly move the analog stick, 0 to 255, 128 being the
// centre (the default). Before the first step and after the last nothing is
// held.
//
//   # wait for the title screen, press START, then run right
//   @120
//   2 start
//   30 right cross lx=255
//
// A line the parser cannot take is refused with the file's name and the
// line's number, and the run does not start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ctrl_host.h"

namespace host::input {

using pf::ctrl::PadState;

class Script {
 public:
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  bool Load(const std::string& path, std::string& error);

  // What the script holds at frame n (from 1).
  PadState At(uint64_t frame) const;
  // The first frame after its last step.
  uint64_t End() const { return steps_.empty() ? 1 : steps_.back().last + 1; }

 private:
  struct Step {
    uint64_t first;
    uint64_t last;
    PadState state;
  };
  std::vector<Step> steps_;
};

// The run's source: the script when one is given, else the live pad.
void UseScript(const Script* script);

// The live pad: the window reports the state of its keyboard and gamepad
// whenever it changes (or once a frame); the next sample takes it.
void SetLive(const PadState& state);
PadState Live();

// The runner's vertical-blank step: hands frame n's sample to the pad.
void OnVblank(uint64_t n);

}  // namespace host::input
