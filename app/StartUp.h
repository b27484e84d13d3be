#pragma once

class TApplication;

// The program's start-up: creates the main window and runs the application until the window
// is closed. An error while the window is created is shown in the error box, and the program
// ends. Always returns 0, the exit code.
int StartUp(TApplication& Application);
