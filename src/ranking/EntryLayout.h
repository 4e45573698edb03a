#pragma once
// Layouts of the record entry form and its confirmation per display size
// (twips, client area). Size 4 is the design; the others scale each control
// by the form's control factor to whole pixels.
#include <string>

#include "common/Geometry.h"

namespace yomi {

struct FormSoufuLayout {
  double windowFactor = 1;   // client height = 4620 x this
  int clientHeight = 4620;
  TwipRect Label5, Label4, Label6, Label3, Label2, Label7, Text2, Label9, Label1, Text1;
  TwipRect Frame2, Option2_0, Option2_1, Frame1, Option1_0, Option1_1, Label13;
  TwipRect Frame3, Label10, Label11_0, Label8, Label11_1, Label12, Command1;
  double font9 = 9, font975 = 9.75;  // the 9 pt controls (and the window's font); Text2 and Label1
  std::string Label6Text, Label3Text;
};
FormSoufuLayout formSoufuLayout(int gamenSize);

struct CopyOKLayout {
  int clientWidth = 4680, clientHeight = 1695;
  TwipRect Label1, Command1;
  double labelFont = 9.75, buttonFont = 9;
};
CopyOKLayout copyOKLayout(int gamenSize);

}  // namespace yomi
