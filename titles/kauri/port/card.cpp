#include "titles/kauri/port/card.h"

#include "titles/kauri/standins/kauri_two.h"

// Byte 512 of the display block is not the card layer's: it copies 513-515.
const CardLayout kKauriCardLayout = {
    {{784, 157}, {516, 268}, {941, 106}}, {513, 3}, "BIQRTK-52914", kauri_card_defaults, kauri_card_check,
};
