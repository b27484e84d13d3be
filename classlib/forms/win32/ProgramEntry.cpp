// The program's entry point on Windows: hands the show command it was started with over to the
// program's start-up routine. The program reads no command line.

#include "classlib/forms/ProgramEntry.h"

#include <windows.h>

#include "classlib/forms/TApplication.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
  TApplication Application(showCommand);
  return StartUp(Application);
}
