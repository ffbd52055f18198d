/*
 * Starts the program; RunProgram's result becomes the process exit code.
 */
#include "editor/Shell.h"

int main(int argc, char** argv) { return korvane::RunProgram(argc, argv); }
