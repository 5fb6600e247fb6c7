/*
 * Holds the one work-RAM image and the routines that move blocks of it: fills and copies, the
 * switch of the banked ROM window, and the refill of the pools' free-slot stacks.
 */
#include "titles/ilex/core/work_ram.h"

#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/port/port_values.h"

IlexWorkRam ilex_ram;

void ilex_fill(uint32_t address, uint32_t n, uint8_t value) {
  for (uint32_t i = 0; i < n; ++i) ilex_wr8(address + i, value);
}

void ilex_copy_in(uint32_t address, const uint8_t* from, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) ilex_wr8(address + i, from[i]);
}

void ilex_copy_out(uint8_t* to, uint32_t address, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) to[i] = ilex_rd8(address + i);
}

void SelectRomBank(int32_t n) {
  // The window is filled only on a change of bank, so current_bank must always tell what the
  // window really holds.
  if (n == ilex_port.current_bank) return;
  if (n < 0 || n >= kIlexBanks) {
    static bool said = false;
    if (!said) {
      said = true;
      FaultPrint("ILEX: ROM bank %d asked for (there are %d); the window keeps bank %d\n", int(n), int(kIlexBanks),
                 int(ilex_port.current_bank));
    }
    return;
  }
  ilex_port.current_bank = n;
  std::memcpy(ilex_ram.image + kIlexWindow, ilex_ram.banks[n], kIlexBankBytes);
}

void ilex_pool_stack_fill(const IlexPool& pool) {
  if (!pool.has_stack()) return;
  const bool clears = pool.first == kIlexEnemyPool.first || pool.first == kIlexMissilePool.first;
  // For the enemies top starts at 0x14D0: handle 0x0890 goes to 0x14CE, and slot 39's handle
  // 0x0FE0 ends on top at 0x1480.
  uint32_t top = pool.area_end();
  for (uint32_t k = 0; k < pool.records; ++k) {
    top -= 2;
    ilex_wr16(top, pool.handle(k));
    if (!clears) continue;
    ilex_fill(pool.record(k), 6, 0);
    ilex_wr8(pool.record(k) + ilexobj::kType, 0);
  }
  ilex_wr16(pool.pointer, top);
  ilex_wr8(pool.count, pool.records);
}
