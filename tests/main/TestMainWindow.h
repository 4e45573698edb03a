#pragma once
// A main window as the dialogs see it (twips), for the dialog tests.
#include "main/DialogLayout.h"

inline yomi::MainWindowGeometry testMainWindow() {
  yomi::MainWindowGeometry m;
  m.left = 1500;
  m.top = 900;
  m.width = 9960;
  m.height = 6240;
  m.wakuH = 810;
  m.statusRowBottom = 555;
  m.picture1Top = 600;
  m.picture1Height = 555;
  m.label6Top = 5310;
  return m;
}
