// The computer opponent's scripts' assembler: a character's computer data
// written as text (scripts of commands by name, the tables that pick them,
// the reaches and the probability masks by level) made into the image the
// module compiles in (titles/damson/cpu/cpu_bytecode.h gives its form), and
// the wait-time table every module shares. Ill-formed scripts are refused:
// a path that does not end in a restart or sub-script command, a skip that
// meets one of 0x80-0x87 or runs off the script, a marker with bit 0 set.
//
// The text, one statement a line (# starts a comment):
//   script NAME [end=K] [second=K] [flag]   a script, its commands one a line, then
//     COMMAND OPERAND...                    an action or control command by name
//     raw BYTE...                           bytes as they stand
//   end
//   main N NAME                             the main script of script number N (0-7)
//   subgroup N pick V...                    the sub-script pick table (64 bytes, or 32 for both halves)
//   subgroup N scripts NAME...
//   react K pick V... / react K scripts NAME...     the reaction group of kind K (0-63)
//   pattern S pick V... / pattern S scripts NAME... the pattern group of slot S (0-15; 32 bytes)
//   reach K V                               the reach of reaction kind K (0-95)
//   masks sub|jump|subcall|end|react C...   32 counts of set bits, by level
//   pattern_masks S C...                    slot S's 32 counts
//   check off                               (tests) no well-formedness checks
// A value V*N stands for N copies of V.
// The wait-time table's text: "wait base ROW V..." and "wait random ROW V..."
// (8 rows of 32 each).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace damson_data {

struct CpuImage {
  std::vector<uint32_t> words;   // little-endian words; pointer words hold offsets
  std::vector<uint32_t> relocs;  // word indexes of the pointer words
  uint32_t slots[11] = {};       // byte offsets of slots 21-31's data
  std::map<std::string, uint32_t> scripts;  // byte offset of each script's first byte
};
struct CpuAssembly {
  bool ok = false;
  std::string error;  // "source:line: what"
  CpuImage image;
};

CpuAssembly AssembleCpuCharacter(const std::string& text, const std::string& source);
CpuAssembly AssembleCpuWaitTable(const std::string& text, const std::string& source);

// The C++ source of the table the module compiles in: each character's
// image (by character number) and the wait-time table's.
std::string CpuTableSource(const std::vector<std::pair<int, CpuImage>>& characters, const CpuImage& wait);

}  // namespace damson_data
