// The music state KAURI and LARCH share: the command character of the
// track playing (-1 after a stop), and the stop that forgets it.
#pragma once

#include <cstdint>

extern int32_t port_music_current;
// The current character -1, then the shell's music stop.
void cd_music_stop();
