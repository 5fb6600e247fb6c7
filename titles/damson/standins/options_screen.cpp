// Stand-in until the option screen replaces it: nothing to edit yet, so the
// menu comes back at once.
#include "titles/damson/standins/options_screen.h"

void options_screen() {}
