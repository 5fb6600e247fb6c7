// What the runtime's tests share: a fresh machine, flags set the way a
// program sets them (through the helpers), and the family as a table of
// named members that a test can call with up to two arguments.
#pragma once

#include <cstdint>
#include <string>

#include "translatez80/z80_helpers.h"

namespace z80test {

// All registers and flags 0, the whole image 0.
void ResetMachine();

// Z, C and H as given, A and the other registers as they were.
void SetFlags(int z, int c, int h = 0);

struct Member {
  const char* group;
  const char* name;
  // Calls the member with its arguments taken from x and y (n, d or nn
  // first, then the n of LD (X+d),n); a member without arguments ignores
  // them.
  void (*call)(int x, int y);
};

// Every member of the family, in the list's order.
const Member* Family(size_t& count);
// The member of that name, or nullptr.
const Member* Find(const std::string& name);
// Calls the member of that name (a failed test when there is none).
void Call(const std::string& name, int x = 0, int y = 0);

}  // namespace z80test
