// Stand-in for the test mode's pages of BIRCH III not built yet (colour
// bar, sound, cross hatch, objects, the three layers): each goes straight
// back to the menu.
#include "titles/birch/birch.h"

void birch_test_later_page() {
  birch_test_control[2] = 2;
  birch_test_control[3] = 0;
}
