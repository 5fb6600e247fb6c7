// The sound facade: the calls of the shell's other services into it.
//
// Minimal form until the sound facade and sound manager are built: it keeps
// the two volume factors that the title settings apply.
#pragma once

void SetBgmVolumeFactor(float f);
void SetSeVolumeFactor(float f);
float GetBgmVolumeFactor();
float GetSeVolumeFactor();
