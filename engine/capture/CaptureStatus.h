#pragma once
// What a capture shows in the main window while it runs: status texts and the progress bar. Each does
// nothing while there is no main window.
#include <string>

namespace capture {

void ShowStatus(const std::string& text);
// Shows the progress bar with the range 0 to count.
void ShowProgress(unsigned count);
void SetProgressPos(unsigned pos);
void HideProgress();
// Shows the message box with the information icon and the OK button; from any thread.
void ShowInformation(const std::string& text);

}
