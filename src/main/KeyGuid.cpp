/*
 * Builds the floating key-guide window from keyGuideLayout and tracks the colour of each of its 52
 * buttons. Each key's own colour is recorded at construction both as decimal text and as the
 * painted value. Repaints go through setKeyColour, which compares against the painted value.
 * restoreColours parses the recorded text back through that same path. Pressing a key hands
 * activation back to the focus owner, and closing emits closed before the base handling runs.
 */
#include "main/KeyGuid.h"

#include <QCloseEvent>
#include <QPushButton>

#include "common/KanaKey.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

KeyGuid::KeyGuid(QWidget* focusOwner, int gamenSize, const MainWindowGeometry& main)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      m_focusOwner(focusOwner) {
  setObjectName(QStringLiteral("KeyGuid"));
  setWindowTitle(QStringLiteral("キーのガイド"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  KeyGuideLayout l = keyGuideLayout(gamenSize, main);
  setFixedSize(px(l.clientWidth), px(l.clientHeight));
  move(px(l.window.left), px(l.window.top));
  for (int i = 0; i < 52; ++i) {
    // The two keys captioned "Shift" are shown without text.
    auto* b = new QPushButton(qs(std::string(guideKeyCaption(i) == "Shift" ? "" : guideKeyCaption(i))), this);
    b->setObjectName(QStringLiteral("Key%1").arg(i));
    const TwipRect& r = l.keys[static_cast<size_t>(i)];
    b->setGeometry(pxRect(r));
    b->setFont(programFont("ＭＳ Ｐゴシック", l.fontSize[static_cast<size_t>(i)]));
    b->setFocusPolicy(Qt::NoFocus);  // a click never takes the focus from the main window
    b->setFlat(false);
    // Reactivates the focus owner on press so typing continues in the main window; a null owner is
    // skipped.
    connect(b, &QPushButton::pressed, this, [this] {
      if (m_focusOwner) m_focusOwner->activateWindow();
    });
    m_keys[static_cast<size_t>(i)] = b;
    const int32_t own = keyFingerColour(i);
    m_strKeyColor[static_cast<size_t>(i)] = std::to_string(own);
    paintKey(i, own);
  }
}

void KeyGuid::paintKey(int i, int32_t colour) {
  QPushButton* b = m_keys[static_cast<size_t>(i)];
  m_current[static_cast<size_t>(i)] = colour;
  // A negative colour clears the style sheet, giving the key its system look.
  if (colour < 0) {
    b->setStyleSheet(QString());
    return;
  }
  const QColor c = bgr(colour);
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; color: black; }")
                       .arg(c.name()));
}

void KeyGuid::setKeyColour(int key, int32_t colour) {
  // Out-of-range keys are ignored, and an unchanged colour leaves the style sheet untouched.
  if (key >= 0 && key < 52 && m_current[static_cast<size_t>(key)] != colour) paintKey(key, colour);
}

void KeyGuid::restoreColours() {
  for (int i = 0; i < 52; ++i) setKeyColour(i, std::stoi(m_strKeyColor[static_cast<size_t>(i)]));
}

void KeyGuid::closeEvent(QCloseEvent* event) {
  emit closed();
  QWidget::closeEvent(event);
}

}  // namespace yomi
