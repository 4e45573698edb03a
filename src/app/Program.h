#pragma once
// The program's whole run, from the first line of main to its exit code.
// `started`, when given, is called once the main window has started up (before
// its first frame); tools that drive the program as a user would (the
// benchmarks' program driver) hook in there. The program itself passes none.
#include <functional>

class QApplication;

namespace yomi {

class frmMain;

int runProgram(int argc, char* argv[], const std::function<void(QApplication&, frmMain&)>& started = {});

}  // namespace yomi
