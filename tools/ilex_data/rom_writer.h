// The ROM part as ILEX's builders write it: bytes and big-endian words at
// an address of a bank's window or of the fixed data, the records the
// tables point at placed in free room that no fixed table of
// titles/ilex/data/rom_layout.h holds, and animation scripts of sprite
// pictures (sprites.h) written entry by entry.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/data/rom_layout.h"

namespace ilexbuild {

class Rom {
 public:
  Rom(std::vector<uint8_t>& banks, std::vector<uint8_t>& fixed) : banks_(banks), fixed_(fixed) {}
  uint8_t* At(uint8_t bank, uint32_t address) {
    return bank == ilexrom::kFixed ? &fixed_[address - ilexdata::kWindowAddress]
                                   : &banks_[bank * ilexdata::kBankBytes + address - ilexdata::kWindowAddress];
  }
  void Byte(uint8_t bank, uint32_t address, uint32_t v) { *At(bank, address) = uint8_t(v); }
  void Be16(uint8_t bank, uint32_t address, uint32_t v) {
    Byte(bank, address, v >> 8);
    Byte(bank, address + 1, v);
  }
  void Bytes(uint8_t bank, uint32_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) Byte(bank, address++, b);
  }
  // Bank 0 as the map reads it, from the bank store.
  void Bank0(uint32_t offset, uint8_t v) { banks_[offset] = v; }

 private:
  std::vector<uint8_t>& banks_;
  std::vector<uint8_t>& fixed_;
};

// Free room of one bank (or the fixed data) between `ranges`, less the
// fixed tables there: each record takes the first place where it fits
// whole.
class Room {
 public:
  Room(uint8_t bank, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges);
  // The address of n bytes; 0 (and the reason in `error`) when no place is
  // left.
  uint32_t Take(uint32_t n, const char* what);
  const std::string& error() const { return error_; }
  uint8_t bank() const { return bank_; }

 private:
  uint8_t bank_;
  std::vector<std::pair<uint32_t, uint32_t>> free_;
  std::string error_;
};

// The fixed data's free room for records: the stage room and the room
// after the last fixed tables.
Room FixedRoom();

}  // namespace ilexbuild
