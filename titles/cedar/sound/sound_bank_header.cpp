/*
 * Builds three bank headers as constants, differing only in bank and tone volume and aligned to
 * four bytes.
 */
#include "titles/cedar/sound/sound_bank_header.h"

alignas(4) const CedarBankHeader kCedarBankHeader = cedar_make_bank_header(127, 127);
alignas(4) const CedarBankHeader kCedarEffectBankHeader = cedar_make_bank_header(120, 127);
alignas(4) const CedarBankHeader kCedarFinalMusicBankHeader = cedar_make_bank_header(110, 120);
