// The host's side of the utility dialogs: the scripted answers of headless
// runs, the fault hook of the savedata writes, and a reset for tests.
//
// Dialog script (runner option --dialog-script FILE). One answer a line,
// `<dialog> <answer>`; `#` starts a comment; blank lines are skipped.
//   dialog:  savedata | message | netconf | sharing
//   answer:  confirm       yes / OK; the entry under the cursor (the first)
//            cancel        back out (the dialog ends with result 1; the
//                          message dialog reports the back button)
//            no            the message dialog's "no"; elsewhere as cancel
//            select N      the list dialogs: the Nth shown entry (from 0);
//                          elsewhere as confirm
// Each dialog kind takes its own answers in file order, one each time it
// asks; when its answers run out it confirms. A savedata dialog asks in the
// modes with a dialog (load, save, the lists, delete), and only once it has
// something to show: an automatic mode, or a load that finds no data, takes
// no answer.
#pragma once

#include <cstdint>
#include <string>

namespace pf::utility {

enum class ScriptDialog { Savedata, Message, Netconf, Sharing };
enum class Answer { Confirm, Cancel, No, Select };

struct ScriptedAnswer {
  Answer answer = Answer::Confirm;
  int index = 0;  // for Select
};

// Replaces the script. On a bad line returns false, names the line in
// `error` and leaves the previous script in place.
bool SetDialogScript(const std::string& text, std::string& error);
bool LoadDialogScript(const std::string& path, std::string& error);
void ClearDialogScript();

// The next answer for a dialog of this kind (confirm when none is left).
ScriptedAnswer NextAnswer(ScriptDialog dialog);

// Cuts the next savedata write after `bytes` bytes of its data file, as a
// power cut would: the write stops, the half-written copy stays where it
// was being written, and the save reports an access error. One shot.
void SetSaveWriteFault(uint64_t bytes);
void ClearSaveWriteFault();

// No dialog running, no script, no fault.
void ResetDialogsForTests();

}  // namespace pf::utility
