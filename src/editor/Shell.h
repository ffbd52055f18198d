#pragma once

class QWidget;

namespace korvane {

class TForm1;
class TGEForm;
class TCreateFilterForm;
class TScrWizard;

// The four windows; they live from start-up to exit.
extern TForm1* Form1;
extern TGEForm* GEForm;
extern TCreateFilterForm* CreateFilterForm;
extern TScrWizard* ScrWizard;

// The main window a secondary window serves: its parent when that is one, else Form1.
TForm1* MainWindowOf(const QWidget& window);

// Creates the four windows in their order (main window first). Needs the Temp texts written.
void CreateWindows();
// Destroys them (the main window last, which frees every open file).
void DestroyWindows();

// The whole program: start-up, message loop, shut-down. Returns the exit code.
int RunProgram(int argc, char** argv);

}  // namespace korvane
