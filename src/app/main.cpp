/*
 * Passes the arguments to runProgram with no start hook and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char* argv[]) { return yomi::runProgram(argc, argv); }
