/*
 * Entry point: hands the command line to ProgramMain and returns its status.
 */
#include "editor/program/program.h"

int main(int argc, char** argv) { return ProgramMain(argc, argv); }
