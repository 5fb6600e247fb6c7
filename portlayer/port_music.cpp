/*
 * Forgets the current track before telling the shell to stop.
 */
#include "portlayer/port_music.h"

#include "shell/sound/sound.h"

int32_t port_music_current = -1;

void cd_music_stop() {
  port_music_current = -1;
  BgmStop();
}
