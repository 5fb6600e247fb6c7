// The fighters' character tables and inits. A character table is the 18
// words a human side's init copies into its routine slots 0-17: 17 for the
// characters whose slot 17 is not theirs (it keeps what the side's previous
// character or computer module left). An init dispatcher runs its
// character's init of the side's version; a side whose version binds no init
// (damaged data or a peer's word, or a version the module does not carry)
// gets the character's still table, reported once.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

inline constexpr int kCharacterTableWords = 18;
struct CharacterTable {
  pf::Ptr32<const void> words[kCharacterTableWords];
};

// How many words the character's init of that version copies (17 or 18).
int32_t fgt_init_words(int32_t character, int32_t version);

// The table's first `words` words into the current side's slots 0 on.
void fgt_character_init(const CharacterTable& table, int32_t words);

// What every human init leaves besides its slots: the computer table the
// frame's dice read (slot 32) and the side's defence bytes.
void fgt_init_tail();

// The routine of every NORMAL routine slot of characters 8-11: nothing
// started, nothing done.
uint8_t fgt_do_nothing();
// Their round-won pose: the pose is over at once, so the round can end.
void fgt_pose_done_set();
// A computer module's victory of a character with a pose in ASPEN and
// DAMSON only: `pose` for those, NORMAL's pose over at once (the round
// ends), nothing for another version.
void fgt_victory_or_done_v(void (*pose)());
// A NORMAL table (below) made from the data words themselves: the throw
// boxes, animations and the two box records, the common holds.
CharacterTable fgt_normal_table_of(const void* throw_boxes, const void* anim_table, const void* body,
                                   const void* body_alt, void (*init)());

// The same table over a character's own NORMAL data words (throw boxes,
// holds, animations, box records), `init` in the init's slots.
CharacterTable fgt_normal_table_over(const CharacterTable& data, void (*init)());
// The DAMSON table of `character` (0-11; another: character 0's), whose data
// words the computer modules take.
const CharacterTable& fgt_damson_table(int32_t character);
// A side with no init of its version: do-nothing routines, the round-won
// pose above, and the character's data of the version the computer modules
// bind.
const CharacterTable& fgt_still_table(int32_t character);

// The init of `character` in the side's version (PlayerVersion), by the
// dispatch rule; the still table when none is bound.
void fgt_character_init_v(int32_t character);
