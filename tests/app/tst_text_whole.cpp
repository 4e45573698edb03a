// Every text of every window is whole: each window the standard hooks open,
// at display sizes 1 to 5, over a program folder with the widest values a user
// can reach (WidestFolder.h), in each of its views. Every label, button, frame
// caption and painted cell is drawn alone onto a device that records the
// texts drawn, in the font and at the place they are drawn; across, each
// text's advance must lie inside the rectangle its widget or cell shows it in
// (and its containers leave to be seen), and down, its ink. Spaces at either
// end of a text show nothing and are left out.
// Set YOMI_SHOTS to a folder to save a picture of every window and view.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include "MainWindowHome.h"
#include "PointerWalk.h"
#include "Shots.h"
#include "app/WidestFolder.h"
#include "common/Settings.h"
#include "main/MainMenu.h"
#include "main/KeyGuid.h"
#include "main/RunEngine.h"
#include "main/UiCellGrid.h"
#include "main/UiReadoutLabel.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/QtStrings.h"
#include "platform/Style.h"
#include "DesktopOpens.h"
#include "platform/TestSeams.h"
#include "WhenModal.h"
#include "ranking/frmWebrkg.h"
#include "results/FormD.h"
#include "results/FormT.h"
#include "results/frmHeavy.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// One text as drawn: its string and the box of its advance (widget pixels).
struct DrawnText {
  QString text;
  QRectF box;
};

// A paint device whose engine keeps every text item drawn on it.
class TextRecorder : public QPaintDevice {
 public:
  QList<DrawnText> texts;
  QPaintEngine* paintEngine() const override { return &m_engine; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight: return 4000;
      case PdmWidthMM:
      case PdmHeightMM: return 1058;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder& owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override {
      if (s.state() & DirtyTransform) m_transform = s.transform();
    }
    // Shapes and pictures are of no interest.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    // The box of the text proper (spaces at either end show nothing): across,
    // its advance; down, the ink of its glyphs.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      const QString text = item.text();
      const QString proper = text.trimmed();
      if (proper.isEmpty()) return;
      const QFontMetricsF m(item.font());
      const qsizetype at = text.indexOf(proper);
      const qreal lead = m.horizontalAdvance(text.left(at));
      const qreal width = text == proper ? item.width() : m.horizontalAdvance(text.left(at + proper.size())) - lead;
      const QRectF ink = m.tightBoundingRect(proper);
      const QRectF box(p.x() + lead, p.y() + ink.top(), width, ink.height());
      m_owner.texts.append({proper, m_transform.mapRect(box)});
    }

   private:
    TextRecorder& m_owner;
    QTransform m_transform;
  };
  mutable Engine m_engine{*this};
};

QList<DrawnText> drawnTexts(QWidget* w) {
  TextRecorder rec;
  w->render(&rec, QPoint(), QRegion(), QWidget::RenderFlags());
  return rec.texts;
}

// The rectangle a widget shows its text in.
QRectF textRoom(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->contentsRect();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(w)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(w)) contents = QStyle::SE_RadioButtonContents;
    if (auto* p = qobject_cast<QPushButton*>(w)) {
      if (p->isDefault()) o.features |= QStyleOptionButton::DefaultButton;
      if (p->autoDefault()) o.features |= QStyleOptionButton::AutoDefaultButton;
      if (p->isFlat()) o.features |= QStyleOptionButton::Flat;
    }
    return b->style()->subElementRect(contents, &o, b);
  }
  return w->rect();
}

// Across, the advance of the text proper; down, its ink, of which the tight
// rows of the designs may lose an antialiased pixel or so.
bool fits(const QRectF& box, const QRectF& room) {
  constexpr double kSlack = 0.01, kInkSlack = 1.5;
  return box.left() >= room.left() - kSlack && box.right() <= room.right() + kSlack &&
         box.top() >= room.top() - kInkSlack && box.bottom() <= room.bottom() + kInkSlack;
}

// Whether w lies in a list or text box (those scroll their texts).
bool scrolls(QWidget* w, QWidget* window) {
  for (QWidget* p = w; p && p != window; p = p->parentWidget())
    if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QLineEdit*>(p)) return true;
  return false;
}

QString nameOf(QWidget* w) {
  const QString n = w->objectName();
  return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

// What of w its containers leave to be seen (w's pixels).
QRectF seen(QWidget* w, QWidget* window) {
  QRectF r = w->rect();
  for (QWidget* p = w->parentWidget(); p; p = p == window ? nullptr : p->parentWidget())
    r &= QRectF(p->rect().translated(w->mapTo(p, QPoint()) * -1));
  return r;
}

// Every cut text found, once each.
class CutTexts {
 public:
  // Every widget within `part` of `window` (the whole window by default).
  void walk(QWidget* window, const QString& where, QWidget* part = nullptr) {
    QList<QWidget*> all = (part ? part : window)->findChildren<QWidget*>();
    for (QWidget* w : all) {
      if (!w->isVisibleTo(window) || scrolls(w, window)) continue;
      const QList<DrawnText> texts = drawnTexts(w);
      // A read-out draws a prepared text as glyphs, which no paint device
      // can read back; before a run it paints as a QLabel, as here (its
      // own test shows the two paint the same).
      if (auto* r = qobject_cast<UiReadoutLabel*>(w); r && r->composedLastPaint())
        m_found << QStringLiteral("%1: %2 drawn from glyphs, not measured").arg(where, nameOf(w));
      const QRectF shown = seen(w, window);
      if (shown.isEmpty()) continue;  // wholly outside its container: nothing of it shows
      if (auto* grid = qobject_cast<UiCellGrid*>(w)) {
        for (const DrawnText& t : texts) checkCell(*grid, t, shown, where);
        continue;
      }
      const QRectF room = textRoom(w) & shown;
      for (const DrawnText& t : texts) {
        ++m_seen;
        if (!fits(t.box, room)) note(where, nameOf(w), t, room);
      }
    }
  }
  const QStringList& found() const { return m_found; }
  int textsSeen() const { return m_seen; }

 private:
  void checkCell(const UiCellGrid& grid, const DrawnText& t, const QRectF& shown, const QString& where) {
    // The visible cell the text stands in: the nearest one showing it.
    int best = -1;
    double nearest = 0;
    for (int i = 0; i < grid.count(); ++i) {
      const UiCellGrid::Cell& c = grid.cell(i);
      if (!c.visible || !c.text.contains(t.text)) continue;
      const QPointF d = QRectF(c.rect).center() - t.box.center();
      if (best < 0 || d.manhattanLength() < nearest) {
        nearest = d.manhattanLength();
        best = i;
      }
    }
    ++m_seen;
    const QString name = nameOf(const_cast<UiCellGrid*>(&grid));
    if (best < 0) {
      m_found << QStringLiteral("%1: %2 draws '%3' outside its cells").arg(where, name, t.text);
      return;
    }
    const QRectF room = QRectF(grid.cell(best).rect) & shown;
    if (!fits(t.box, room)) note(where, QStringLiteral("%1[%2]").arg(name).arg(best), t, room);
  }
  void note(const QString& where, const QString& widget, const DrawnText& t, const QRectF& room) {
    const QString key = where.section(QLatin1Char(' '), 0, 2) + widget + t.text;
    if (m_keys.count(key)) return;
    m_keys.insert(key);
    auto span = [](const QRectF& r) {
      return QStringLiteral("%1..%2 x %3..%4")
          .arg(r.left(), 0, 'f', 1)
          .arg(r.right(), 0, 'f', 1)
          .arg(r.top(), 0, 'f', 1)
          .arg(r.bottom(), 0, 'f', 1);
    };
    m_found << QStringLiteral("%1: %2 '%3' spans %4, room %5").arg(where, widget, t.text, span(t.box), span(room));
  }
  QStringList m_found;
  std::set<QString> m_keys;
  int m_seen = 0;
};

// A key to the window as a user types it: to the widget with the focus.
void press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* to = w.focusWidget() ? w.focusWidget() : &w;
  QTest::keyClick(to, key, mods);
}

// One view of a window: what brings it up, and its name in the report.
struct View {
  const char* name;
  std::function<void(QWidget&)> show;
};

// The windows the menus open, in the views a user brings up in each. Every
// list shows its first, middle and last rows and every option is chosen, in
// every window, besides the views named here.
struct WindowCase {
  const char* name;
  MenuId item;
  bool perCategory;  // shows the current category's records
  std::vector<View> views;
};

View key(const char* name, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return {name, [k, mods](QWidget& w) { press(w, k, mods); }};
}
View click(const char* button) {
  return {button, [button](QWidget& w) {
            if (auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(button)); b && b->isEnabled()) b->click();
          }};
}

}  // namespace

class TstTextWhole : public QObject {
  Q_OBJECT

  MainWindowHome m_home;
  CutTexts m_cuts;
  std::set<QString> m_opened;  // class names of the windows walked

  void walk(QWidget& w, const QString& where) {
    QApplication::processEvents();
    m_cuts.walk(&w, where);
    m_opened.insert(QString::fromLatin1(w.metaObject()->className()));
    shot(&w, QString(where).replace(QLatin1Char(' '), QLatin1Char('_')));
  }

  // The views every window has: each row of its lists, each of its options.
  void walkLists(QWidget& w, const QString& where) {
    for (auto* list : w.findChildren<QListView*>()) {
      const int count = list->model() ? list->model()->rowCount() : 0;
      if (!list->isVisibleTo(&w) || count == 0) continue;
      for (int row : {0, count / 2, count - 1}) {
        list->setCurrentIndex(list->model()->index(row, 0));
        walk(w, where + QStringLiteral(" %1 row %2").arg(nameOf(list)).arg(row));
      }
    }
    for (auto* option : w.findChildren<QRadioButton*>()) {
      if (!option->isVisibleTo(&w) || !option->isEnabled()) continue;
      option->click();
      walk(w, where + QLatin1Char(' ') + nameOf(option));
    }
  }

  // Runs `inside` on the modal window that `open` opens, then closes it.
  void whenOpened(const std::function<void()>& open, const QString& where, const std::function<void(QDialog&)>& inside) {
    QVERIFY2(checkOpened<QDialog>(this, open, inside), qPrintable(where + QStringLiteral(" did not open")));
  }

  void walkWindow(QDialog& w, const QString& where, const std::vector<View>& views) {
    walk(w, where);
    walkLists(w, where);
    for (size_t i = 0; i < views.size(); ++i) {
      views[i].show(w);
      walk(w, where + QStringLiteral(" %1-%2").arg(i + 1).arg(QString::fromLatin1(views[i].name)));
    }
  }

  // F6 of the detail window: the heavy-user window, loaded, in each comparison.
  View heavyUser(const QString& where) {
    return {"F6", [this, where](QWidget& d) {
              whenOpened([&d] { press(d, Qt::Key_F6); }, where + QStringLiteral(" F6"), [&](QDialog& w) {
                auto* h = qobject_cast<frmHeavy*>(&w);
                QVERIFY(h);
                walk(*h, where + QStringLiteral(" frmHeavy"));
                h->loadButton()->click();
                QTRY_VERIFY_WITH_TIMEOUT(h->loaded(), 60000);
                for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_9, Qt::Key_0}) {
                  press(*h, k);
                  walk(*h, where + QStringLiteral(" frmHeavy key %1").arg(QChar(k)));
                }
              });
            }};
  }

  // The pointer across the detail window's speed graph: its read-out box.
  View graphReadouts(const QString& where) {
    return {"graph", [this, where](QWidget& d) {
              auto* graph = d.findChild<QWidget*>(QStringLiteral("Picture2"));
              auto* box = d.findChild<QWidget*>(QStringLiteral("Picture3"));
              QVERIFY(graph && box && graph->isVisibleTo(&d));
              int shown = 0;
              for (int x = 0; x < graph->width(); x += 2) {
                const QPoint at(x, graph->height() / 2);
                moveWithin(graph, at);
                if (!box->isVisibleTo(&d)) continue;
                m_cuts.walk(&d, where + QStringLiteral(" graph x %1").arg(x), box);
                ++shown;
              }
              QVERIFY(shown > 10);
            }};
  }

  std::vector<WindowCase> windowCases(const QString& at) {
    const View f1 = key("F1", Qt::Key_F1), f2 = key("F2", Qt::Key_F2), f3 = key("F3", Qt::Key_F3);
    return {
        {"FormD-last", MenuId::mnuKako10, true,
         {f1, graphReadouts(QStringLiteral("FormD-last ") + at), f1, f1, f3, key("F4", Qt::Key_F4), key("F7", Qt::Key_F7), key("F7", Qt::Key_F7), key("F7", Qt::Key_F7),
          key("F5", Qt::Key_F5), heavyUser(QStringLiteral("FormD-last ") + at)}},
        {"FormD-best", MenuId::mnuBest, true, {f3}},
        {"FormD-fewmiss", MenuId::mnuFewMiss, true, {}},
        {"FormT", MenuId::mnuTopL, true, {f1, f3, f2, f3, f2, f2, f1, f2}},
        {"frmRomeBetu", MenuId::mnuRom, true, {click("Page2"), click("Command2"), click("Page1"), click("Command3")}},
        {"frmNigate", MenuId::mnuRenshuu, true, {}},
        {"frmSougou", MenuId::mnuSougou, false, {f2, f2}},
        {"frmRireki", MenuId::mnuRenJisseki, false, {f1, key("F3", Qt::Key_F3), key("F4", Qt::Key_F4)}},
        {"frmAllRireki", MenuId::mnuZenrireki, false, {}},
        {"frmKidou", MenuId::mnuKidou, false, {}},
        {"frmWebrkg", MenuId::mnuZenkoku, false,
         {key("F2", Qt::Key_F2), key("Alt+2", Qt::Key_2, Qt::AltModifier), key("P", Qt::Key_P),
          key("Alt+4", Qt::Key_4, Qt::AltModifier), key("C", Qt::Key_C)}},
        {"FormSoufu", MenuId::mnuMail, false, {}},
        {"frmKeikaTime", MenuId::mnuKeikaTime, false, {}},
        {"frmIndicator", MenuId::mnuIndicator, false, {}},
        {"frmMiss", MenuId::mnuMissJougen, false, {}},
        {"frmNigaSettei", MenuId::mnuNigateSettei, false, {}},
    };
  }

  // The dialogs of a finished or broken-off run, and the key guide.
  void walkRunDialogs(frmMain& m, const frmMain::Hooks& hooks, const QString& at) {
    ResultDialogData d;
    d.defaultName = widest::kName;
    d.distance1 = d.distance15 = "399.999 秒";
    d.levelText = "ZS";
    d.missText = "99";
    d.compactTime = "Time: 399.999s";
    for (auto [compact, slot, tie] : {std::tuple{false, 0, 0}, std::tuple{false, 14, 99}, std::tuple{false, 99, 99},
                                      std::tuple{false, 100, 0}, std::tuple{true, 0, 99}, std::tuple{true, 100, 0}}) {
      d.compact = compact;
      d.RankInNo = slot;
      d.Douchaku = tie > 0;
      d.DouchakuSu = tie;
      d.askName = !compact && slot < 15;
      const QString where = QStringLiteral("result-%1-%2-%3 ").arg(compact).arg(slot).arg(tie) + at;
      whenOpened([&] { hooks.resultDialog(m, d); }, where, [&](QDialog& w) { walk(w, where); });
    }
    for (const char* text : {kTooSlowRunText, kWallClockText}) {
      const QString where = QStringLiteral("warning ") + at;
      whenOpened([&] { hooks.showWarning(m, QString::fromUtf8(text)); }, where, [&](QDialog& w) { walk(w, where); });
    }
    hooks.keyGuide(m, true);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<KeyGuid*>(top) && top->isVisible()) walk(*top, QStringLiteral("KeyGuid ") + at);
    hooks.keyGuide(m, false);
  }

  // The main window's read-outs with the widest texts a run gives them.
  void walkMainAfterRun(frmMain& m, const QString& at) {
    for (int k = 0; k < 8; ++k) m.label(("LapTime" + std::to_string(k)).c_str())->setText(qs(lapText(99.899f)));
    m.label("lblMissNo")->setText(QStringLiteral("100"));
    m.label("KeikaTime")->setText(QStringLiteral(" 399.9"));
    walk(m, QStringLiteral("frmMain-run ") + at);
  }

 private slots:
  void initTestCase() {
    installProgramStyle();
    installProgramFonts();
    setMessageBoxesSilent(true);
    recordDesktopOpens(true);
  }

  void everyTextOfEveryWindowIsWhole() {
    m_home.renew();
    QCOMPARE(widest::build(m_home.folder()), std::string());
    auto m = m_home.start(standardMainHooks());
    m->settings().SetteiStr[KeisaiMei] = widest::kHandle;
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    const frmMain::Hooks hooks = standardMainHooks();
    for (int size = 1; size <= 5; ++size) {
      m->action(sizeItem(size))->trigger();
      for (int k : {0, 1}) {
        m->action(kategoriItem(k))->trigger();
        const QString at = QStringLiteral("size %1 category %2").arg(size).arg(k);
        walk(*m, QStringLiteral("frmMain ") + at);
        for (const WindowCase& c : windowCases(at)) {
          if (!c.perCategory && k > 0) continue;
          QAction* a = m->action(c.item);
          QVERIFY2(a, c.name);
          if (!a->isEnabled()) continue;  // the viewers that size 5 leaves out
          const QString where = QString::fromLatin1(c.name) + QLatin1Char(' ') + at;
          whenOpened([a] { a->trigger(); }, where, [&](QDialog& w) { walkWindow(w, where, c.views); });
        }
        if (k == 0) walkRunDialogs(*m, hooks, at);
        walkMainAfterRun(*m, at);
        m->CompactKirikae();
        walk(*m, QStringLiteral("frmMain-compact ") + at);
        m->CompactKirikae();
      }
    }
    // Every window the standard hooks register was walked.
    for (const char* w : {"yomi::FormD", "yomi::frmHeavy", "yomi::FormT", "yomi::frmRomeBetu", "yomi::frmNigate",
                          "yomi::frmSougou", "yomi::frmRireki", "yomi::frmAllRireki", "yomi::frmKidou",
                          "yomi::frmWebrkg", "yomi::FormSoufu", "yomi::frmKeikaTime", "yomi::frmIndicator",
                          "yomi::frmMiss", "yomi::frmNigaSettei", "yomi::frmDialog", "yomi::frmDialog2",
                          "yomi::frmKeikoku", "yomi::KeyGuid"})
      QVERIFY2(m_opened.count(QString::fromLatin1(w)), w);
    QCOMPARE(hooks.windows.size(), size_t{14});  // a new window gets a case above
    const QStringList& cuts = m_cuts.found();
    for (const QString& c : cuts) std::fprintf(stderr, "%s\n", qPrintable(c));
    qInfo("%d texts drawn by %zu kinds of window", m_cuts.textsSeen(), m_opened.size());
    QVERIFY(m_cuts.textsSeen() > 1000);
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cuts.size())));
  }
};

QTEST_MAIN(TstTextWhole)
#include "tst_text_whole.moc"
