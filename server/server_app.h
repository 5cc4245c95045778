#pragma once
// Tarnox_Server from start to end: options, window or headless console, the port, the loop and
// the orderly shut-down. Returns the program's exit status.

int RunServer(int argc, char** argv);
