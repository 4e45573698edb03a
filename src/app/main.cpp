#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "common/Kategori.h"
#include "common/Shared.h"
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

  QMainWindow window;
  window.setWindowTitle(yomi::qs(yomi::windowTitle(shared.KategoriNo)));
  auto* label = new QLabel(QStringLiteral("READY"), &window);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 28));
  window.setCentralWidget(label);
  window.resize(656, 400);
  window.show();
  return app.exec();
}
