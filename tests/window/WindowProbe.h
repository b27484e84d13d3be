#pragma once

#include <functional>
#include <string>

class TForm;
class TMemo;

// What the window tests look at and do through the window system the class library runs on,
// one definition for each back end.

// What a memo's control shows, its line breaks as "\n", in UTF-8.
std::string ShownIn(TMemo& memo);

// Lets the controls catch up with the texts once a command is over.
void LetWidgetsCatchUp();

// Shows the window and makes it the active one, as after the program's start; gives whether it
// became active.
bool ShowActive(TForm& form);

// How the window shows.
bool IsShown(TForm& form);
bool IsMaximised(TForm& form);
bool IsMinimised(TForm& form);

// Runs `task` once the program handles events.
void RunSoon(std::function<void()> task);
