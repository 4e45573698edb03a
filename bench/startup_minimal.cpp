// The reference of the start-up benchmark: the least a Qt Widgets program does
// to show something, built with the program's flags: the application and one
// window with a label in Japanese, ended on its first painted frame the way the
// program's start-up probe ends the program. An argument WxH gives the window
// that size in pixels (by default it takes the label's size).
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "platform/StartupProbe.h"

int main(int argc, char* argv[]) {
  QElapsedTimer sinceMain;
  sinceMain.start();
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("ヨミウチミナモ READY"), &window));
  yomi::onFirstFrame(&window, [&sinceMain] {
    std::printf("first frame after %lld ms\n", static_cast<long long>(sinceMain.elapsed()));
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  int width = 0, height = 0;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2) window.resize(width, height);
  window.show();
  return app.exec();
}
