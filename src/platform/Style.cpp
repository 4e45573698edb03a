#include "platform/Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cmath>

#include "platform/TextFit.h"

namespace yomi {

namespace {
// An icon of the base style made on its first use. Reading the style's icon
// files goes through the image readers, and the first read loads every
// image-format plug-in: the menu bar's overflow button asks for its icon when
// the menu bar is made, though it shows only when the menus do not fit.
class DeferredStyleIcon : public QIconEngine {
 public:
  DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}
  void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(p, r, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new DeferredStyleIcon(m_style, m_which); }
  QString key() const override { return QStringLiteral("DeferredStyleIcon"); }

 private:
  QIcon& icon() {
    if (!m_made && m_style) m_icon = m_style->standardIcon(m_which);
    m_made = true;
    return m_icon;
  }
  QPointer<QStyle> m_style;
  QStyle::StandardPixmap m_which;
  QIcon m_icon;
  bool m_made = false;
};

// The platform's own style, drawing as it does, with the overflow icons of
// menu and tool bars made when they are first shown, and every text of a
// label, button or frame caption fitted to the rectangle it is drawn in.
class ProgramStyle : public QProxyStyle {
 public:
  explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole textRole) const override {
    const QFont font = painter->font();
    const FittedText fit = fitTextIn(font, text, rect.size(), flags);
    const QRect at = rect.translated(0, static_cast<int>(std::lround(fit.dy)));
    if (fit.font == font) return QProxyStyle::drawItemText(painter, at, flags, pal, enabled, text, textRole);
    painter->setFont(fit.font);
    QProxyStyle::drawItemText(painter, at, flags, pal, enabled, text, textRole);
    painter->setFont(font);
  }
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredStyleIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};
}  // namespace

void installProgramStyle() {
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) QApplication::setStyle(new ProgramStyle(base));
}

}  // namespace yomi
