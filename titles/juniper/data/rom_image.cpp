// The ROM image, compiled in, and the module's Z80 image: the ROM below
// 0xA000, zeros above, both part of the module's initialised data.
#include "titles/juniper/data/rom_image.h"

#include "translatez80/z80_machine.h"

constexpr uint8_t kJuniperRomImage[jrom::kRomBytes] = {
#include "juniper_rom.inc"
};

constinit Z80Memory z80mem(kJuniperRomImage);

#include "titles/juniper/port/sound_bank_data.h"

constexpr uint8_t kJuniperBankHeader[] = {
#include "juniper_bank.inc"
};
constexpr uint32_t kJuniperBankHeaderBytes = sizeof kJuniperBankHeader;
