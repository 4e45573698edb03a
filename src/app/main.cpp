#include <QApplication>
#include <string>
#include <vector>

#include "common/Shared.h"
#include "main/UiDialogHooks.h"
#include "main/frmMain.h"
#include "platform/Platform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  yomi::installFontSubstitutions();

  yomi::SharedState shared;
  shared.programFolder = yomi::programFolder();
  yomi::SingleInstance instance(shared.programFolder);
  if (!instance.isFirst()) {
    yomi::messageBox(nullptr, QStringLiteral("すでに起動しています。"));
    return 0;
  }

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  yomi::frmMain::Hooks hooks;
  yomi::addDialogHooks(hooks);
  yomi::frmMain window(shared, hooks);
  if (!window.startUp(arguments)) return 0;
  return app.exec();
}
