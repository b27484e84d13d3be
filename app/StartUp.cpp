#include "StartUp.h"

#include "Unit1.h"
#include "classlib/core/Exceptions.h"

int StartUp(TApplication& Application) {
  try {
    Application.Initialize();
    Application.CreateForm(Form1);
    Application.Run();
  } catch (const Exception& error) {
    Application.ShowException(error);
  } catch (...) {
    // Anything else is shown as an error with no text.
    try {
      throw Exception("");
    } catch (const Exception& error) {
      Application.ShowException(error);
    }
  }
  return 0;
}
