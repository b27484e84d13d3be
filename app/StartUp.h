#pragma once

#include "classlib/forms/ProgramEntry.h"

// StartUp (declared with the class library's entry point, which calls it) creates the main
// window and runs the application until the window is closed. An error while the window is
// created is shown in the error box, and the program ends. Always returns 0, the exit code.
