#pragma once

class TApplication;

// The program's own start-up, which the class library's entry point calls with the
// application object once the window system is open (main, or WinMain on Windows, with the
// show command the program was started with). Its result is the exit code.
int StartUp(TApplication& Application);
