// The per-frame pad step that every module runs once per presented frame:
// the pad read, the title's refill of its input ports or pad buffers from
// it, the game-input words of the button map and the play statistics'
// count of presses. The board glue and the console-port layers give their
// refill as a hook; the rest is the same in every module.
#pragma once

struct PadPortStep {
  // False while the title's pads are not set up yet: the whole step waits
  // (null: always ready).
  bool (*ready)() = nullptr;
  // Refills the title's ports from this frame's pad read; true when it had
  // ports to fill (null: none).
  bool (*update_ports)() = nullptr;
  // After a refill, clear the own control and handshake words of wireless
  // play (builds that exchange them; never in the shell's single-player
  // form).
  bool clear_link_words = false;
};

// Installs the title's hook (a copy is kept).
void SetPadPortStep(const PadPortStep& step);
// The hook installed (a test module wraps it).
PadPortStep GetPadPortStep();
void UpdatePadInput();
