// Stand-ins for KAURI II: the delayed sound-effect step does nothing, the
// defaults leave the image as it is and every record passes the check,
// until KAURI II brings the sound ring and the settings image.
#include "titles/kauri/standins/kauri_two.h"

int32_t kauri_effect_frame() { return 0; }

void kauri_card_defaults() {}

bool kauri_card_check(const uint8_t* /*record*/) { return true; }
