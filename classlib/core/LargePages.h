#pragma once

// A large text or grid is memory the system hands out a page at a time, and where pages are
// small, touching each new one for the first time can cost more than the work done on it.
// Where the system gives large pages to a program that asks, and the C library can be told to
// ask for the blocks it hands out, the program is started once more with that setting, from
// its beginning and with the same arguments. Elsewhere, when it is set already, or when the
// new start fails, this returns and the program goes on as it is.
void RestartWithLargePages(char* argv[]);
