// The sound bank's header, compiled in (made by tools/juniper_data).
#pragma once

#include <cstdint>

extern const uint8_t kJuniperBankHeader[];
extern const uint32_t kJuniperBankHeaderBytes;
