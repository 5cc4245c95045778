#pragma once
#include <string>
// Lines typed on standard input, read without ever blocking the caller: the headless server's
// console and port prompt.

// True with the next whole line (its line end removed) when one has arrived. A last line without
// a line end is given at end of input; very long lines are cut into pieces.
bool PollStandardInputLine(std::string* line);
// True once standard input has ended (or was never a terminal, pipe or regular file) and every
// line has been taken.
bool StandardInputEnded();

// Opens /dev/null on each of descriptors 0-2 that is closed. Called first thing, so that no socket
// or file the program opens later takes one of them and is read as the console or written to by
// stray prints.
void GuardStandardDescriptors();
