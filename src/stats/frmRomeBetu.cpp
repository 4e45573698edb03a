/*
 * Builds the per-kana statistics window once, then redraws it only through showView, which
 * recomputes a RomeBetuView from the loaded KanaStats, the RomeState and the category. Each button
 * goes to onClick, which steps the state with romeClick and either closes the window or redraws.
 * The vowel and row lines share one set of three arrays, vowels first, so index arithmetic maps
 * window names onto slots.
 */
#include "stats/frmRomeBetu.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/Level.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "stats/UiStatBar.h"

namespace yomi {

namespace {


QLabel* makeLabel(QWidget* parent, const QString& name, const TwipRect& r, const QFont& font, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(pxRect(r));
  l->setFont(font);
  l->setAlignment(align);
  return l;
}

// kStatNormal means the palette's button text colour; any other value goes through bgr().
QColor colourOf(int32_t c, const QWidget* w) {
  return c == kStatNormal ? w->palette().color(QPalette::ButtonText) : bgr(c);
}

}  // namespace

frmRomeBetu::frmRomeBetu(QWidget* parent, int gamenSize, int kategoriNo, const std::filesystem::path& folder)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_gamenSize(gamenSize),
      m_kategoriNo(kategoriNo),
      m_layout(romeBetuLayout(gamenSize)) {
  const RomeBetuLayout& l = m_layout;
  const QFont font = programFont(kFontPGothic, l.font);
  const QFont fixed = programFont(kFontGothic, l.font);
  setFont(font);
  // The group boxes are made before the lines and bars, so those are stacked above the boxes.
  auto frame = [&](const char* name, const char* caption, const TwipRect& r) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), this);
    g->setObjectName(QString::fromUtf8(name));
    g->setGeometry(pxRect(r));
    g->setFont(font);
  };
  frame("Frame1", "母音別", l.Frame1);
  frame("Frame2", "行別", l.Frame2);
  frame("Frame3", "かな別", l.Frame3);

  auto bar = [&](const QString& name, const TwipRect& r) {
    auto* b = new UiStatBar(this);
    b->setObjectName(name);
    b->setGeometry(pxRect(r));
    return b;
  };
  // Slots below kBoinShown hold vowel lines and the rest kana-row lines, taking their rectangles
  // from l.boin or l.gyou.
  for (int i = 0; i < 20; ++i) {
    const StatLineRects& r = i < kBoinShown ? l.boin[static_cast<size_t>(i)] : l.gyou[static_cast<size_t>(i - kBoinShown)];
    // Caption names skip 5..9: with vowels 0..4, slot 5 is named Label2_10 and slot 19 Label2_24.
    const int captionIndex = i < kBoinShown ? i : i + 5;  // rows are Label2(10..24)
    m_label2[static_cast<size_t>(i)] =
        makeLabel(this, QStringLiteral("Label2_%1").arg(captionIndex), r.caption, font, Qt::AlignCenter);
    m_lblTimeBoin[static_cast<size_t>(i)] =
        makeLabel(this, QStringLiteral("lblTimeBoin_%1").arg(i), r.value, fixed, Qt::AlignRight | Qt::AlignVCenter);
    m_GraphBoin[static_cast<size_t>(i)] = bar(QStringLiteral("GraphBoin_%1").arg(i), r.bar);
  }
  for (int s = 0; s < kKanaSlots; ++s) {
    const StatLineRects& r = l.kana[static_cast<size_t>(s)];
    m_lblRomaji[static_cast<size_t>(s)] =
        makeLabel(this, QStringLiteral("lblRomaji_%1").arg(s), r.caption, font, Qt::AlignCenter);
    m_lblRTime[static_cast<size_t>(s)] =
        makeLabel(this, QStringLiteral("lblRTime_%1").arg(s), r.value, fixed, Qt::AlignRight | Qt::AlignVCenter);
    m_speGraph[static_cast<size_t>(s)] = bar(QStringLiteral("speGraph_%1").arg(s), r.bar);
  }

  // Indicator captions; their colours come from the view in showView.
  const char* indicators[3] = {"1", "2", "ﾐｽ"};
  for (int i = 0; i < 3; ++i)
    m_label1[static_cast<size_t>(i)] = makeLabel(this, QStringLiteral("Label1_%1").arg(i), l.Label1[static_cast<size_t>(i)],
                                                 programFont(kFontPGothic, l.font, true), Qt::AlignCenter);
  for (int i = 0; i < 3; ++i) m_label1[static_cast<size_t>(i)]->setText(QString::fromUtf8(indicators[i]));
  for (int i = 0; i < 2; ++i) {
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("Line1_%1").arg(i));
    line->setGeometry(pxRect(l.Line1[static_cast<size_t>(i)]).adjusted(0, 0, 0, 0));
    // The line is one pixel high whatever the layout rectangle's height.
    line->resize(line->width(), 1);
    setBackColour(line, Qt::white);
  }
  auto button = [&](const char* name, const char* caption, const TwipRect& r, RomeButton b) {
    auto* p = new QPushButton(QString::fromUtf8(caption), this);
    p->setObjectName(QString::fromUtf8(name));
    p->setGeometry(pxRect(r));
    p->setFont(font);
    p->setAutoDefault(false);
    connect(p, &QPushButton::clicked, this, [this, b] { onClick(b); });
    return p;
  };
  m_page1 = button("Page1", "前へ", l.Page1, RomeButton::Page1);
  m_page2 = button("Page2", "次へ", l.Page2, RomeButton::Page2);
  m_command3 = button("Command3", "通常", l.Command3, RomeButton::Command3);
  m_command2 = button("Command2", "ミス", l.Command2, RomeButton::Command2);
  m_command1 = button("Command1", "OK", l.Command1, RomeButton::Command1);
  // OK is the default button, so Enter clicks it wherever the focus is; the other buttons are not
  // auto-default.
  m_command1->setDefault(true);
  m_command1->setAutoDefault(true);

  // The stats are read once; page and view changes only recompute from memory.
  m_stats = loadKanaStats(folder, kategoriNo);
  showView();
  m_command1->setFocus();
}

QPushButton* frmRomeBetu::button(RomeButton b) const {
  switch (b) {
    case RomeButton::Page1: return m_page1;
    case RomeButton::Page2: return m_page2;
    case RomeButton::Command3: return m_command3;
    case RomeButton::Command2: return m_command2;
    case RomeButton::Command1: return m_command1;
  }
  // Reached only for a value outside the enum.
  return nullptr;
}

// The inverse of the constructor's naming: 0..kBoinShown-1 map to themselves and 10 upwards map
// down by five, e.g. Label2(12) is slot 7; anything else gives null.
QLabel* frmRomeBetu::Label2(int i) const {
  if (i >= 0 && i < kBoinShown) return m_label2[static_cast<size_t>(i)];
  if (i >= 10 && i < 10 + kGyouShown) return m_label2[static_cast<size_t>(i - 5)];
  return nullptr;
}

void frmRomeBetu::onClick(RomeButton b) {
  // romeClick returns the whole next state; when it is marked closed the dialog ends with accept
  // instead of a redraw.
  m_state = romeClick(m_state, b);
  if (m_state.closed) {
    accept();
    return;
  }
  showView();
  m_command1->setFocus();
}

void frmRomeBetu::showView() {
  // The view is kept in m_view so view() reports what is on screen.
  m_view = romeBetuView(m_stats, m_state, m_kategoriNo, m_gamenSize);
  const RomeBetuView& v = m_view;
  setWindowTitle(qs(v.title));
  auto showLine = [this](const StatLineView& line, QLabel* caption, QLabel* value, UiStatBar* bar) {
    // A greyed line uses kStatGrey for its caption and value, and passes the same colour to its
    // bar.
    const QColor text = colourOf(line.grey ? kStatGrey : kStatNormal, this);
    caption->setText(qs(line.caption));
    caption->setToolTip(qs(line.tooltip));
    setTextColour(caption, text);
    value->setText(qs(line.value));
    setTextColour(value, text);
    // The bar length is rounded to whole twips before conversion to pixels, e.g. 123.6 becomes
    // 124.
    bar->setBar(px(static_cast<int>(line.barTwips + 0.5)), bgr(line.fill), text);
    // Hidden lines still get their texts; they are only not shown.
    caption->setVisible(line.visible);
    value->setVisible(line.visible);
    bar->setVisible(line.visible);
  };
  for (int i = 0; i < kBoinShown; ++i)
    showLine(v.boin[static_cast<size_t>(i)], m_label2[static_cast<size_t>(i)], m_lblTimeBoin[static_cast<size_t>(i)],
             m_GraphBoin[static_cast<size_t>(i)]);
  for (int r = 0; r < kGyouShown; ++r) {
    const size_t i = static_cast<size_t>(r + kBoinShown);
    showLine(v.gyou[static_cast<size_t>(r)], m_label2[i], m_lblTimeBoin[i], m_GraphBoin[i]);
  }
  for (int s = 0; s < kKanaSlots; ++s) {
    const size_t i = static_cast<size_t>(s);
    showLine(v.kana[i], m_lblRomaji[i], m_lblRTime[i], m_speGraph[i]);
  }
  // Only kana slot 26 gets a font chosen by the view.
  m_lblRomaji[26]->setFont(programFont(kFontPGothic, v.romaji26Font));
  for (int i = 0; i < 3; ++i) setTextColour(m_label1[static_cast<size_t>(i)], colourOf(v.indicator[static_cast<size_t>(i)], this));
  m_page1->setEnabled(v.page1Enabled);
  m_page2->setEnabled(v.page2Enabled);
  m_command3->setEnabled(v.command3Enabled);
  m_command2->setEnabled(v.command2Enabled);
}

}  // namespace yomi
