// The desktop's side of accessibility: the verdict of a marking is announced through its
// accessible name, boxes are named by the words on their rows, and the kept text size and
// colour scheme reach the dialogs.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "app/velorin_app.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_host.h"
#include "qt_support.h"

namespace vl::testing {
namespace {

struct Heard {
  QObject* object;
  QAccessible::Event type;
  QString name;
};

class DesktopAccessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TestApp();
    RegisterAllDialogs();
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Kept settings go to a folder of the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    Host::SetCurrent(&host_);
  }
  void TearDown() override {
    SaveDisplay(host_.Config(), DisplayOptions{});
    qt::ApplyDisplay();
    Host::SetCurrent(nullptr);
  }

  // Opens the first registered dialog of a template; f acts on its widget while it waits.
  void Open(int templateId, const std::function<void(qt::DialogWidget&)>& f) {
    std::unique_ptr<Dialog> dlg;
    for (const DialogFactory& factory : AllDialogFactories())
      if (factory.templateId == templateId) {
        dlg = factory.make();
        break;
      }
    ASSERT_TRUE(dlg);
    bool ran = false;
    WhenModal([&] {
      ASSERT_FALSE(host_.OpenDialogs().empty());
      qt::DialogWidget& w = *host_.OpenDialogs().back();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
      f(w);
      ran = true;
      if (!dlg->Ended()) dlg->EndDialog(2);
    });
    host_.RunModal(*dlg);
    EXPECT_TRUE(ran);
  }

  static QWidget* Control(qt::DialogWidget& w, int id) {
    return w.ControlWidget(w.dialog().IndexOf(id));
  }

  QTemporaryDir dir_;
  qt::QtHost host_;
};

TEST_F(DesktopAccessTest, TheVerdictsNameChangesAndIsAnnounced) {
  Open(110, [](qt::DialogWidget& w) {
    auto* answer = qobject_cast<QLineEdit*>(Control(w, 141));
    auto* mark = qobject_cast<QPushButton*>(Control(w, 142));
    QWidget* verdict = Control(w, 143);
    ASSERT_TRUE(answer && mark && verdict);
    EXPECT_EQ(answer->accessibleName(), "答え");
    std::vector<Heard> events;
    qt::SetAccessibilityListener([&events](QAccessibleEvent& e) {
      events.push_back({e.object(), e.type(),
                        e.object() ? static_cast<QWidget*>(e.object())->accessibleName() : ""});
    });
    answer->setFocus();
    QTest::keyClicks(answer, "99999");
    mark->setFocus();
    QTest::mouseClick(mark, Qt::LeftButton);
    qt::SetAccessibilityListener(nullptr);
    EXPECT_TRUE(verdict->accessibleName().contains("ちがいます"))
        << verdict->accessibleName().toStdString();
    bool announced = false;
    for (const Heard& h : events)
      announced |= h.object == verdict && h.type == QAccessible::NameChanged &&
                   h.name.contains("ちがいます");
    EXPECT_TRUE(announced);
    // The pupil stays on 採点.
    EXPECT_EQ(w.focusWidget(), mark);
    EXPECT_EQ(w.dialog().Focus(), 142);
  });
}

TEST_F(DesktopAccessTest, BoxesAreNamedByTheWordsAfterThem) {
  Open(104, [](qt::DialogWidget& w) {
    EXPECT_EQ(Control(w, 105)->accessibleName(), "個の異なるものから");
    EXPECT_EQ(Control(w, 106)->accessibleName(), "個ずつとった、");
  });
}

TEST_F(DesktopAccessTest, AtTwiceTheTextSizeADialogIsTwiceAsLarge) {
  QSize normal, larger, button, largerButton;
  Open(104, [&](qt::DialogWidget& w) {
    normal = w.size();
    button = Control(w, 101)->size();
  });
  ASSERT_TRUE(ChangeDisplay({Scheme::kStandard, 200}));
  Open(104, [&](qt::DialogWidget& w) {
    larger = w.size();
    largerButton = Control(w, 101)->size();
    EXPECT_EQ(w.Scale(), 2);
    // The page is drawn at the new size, not stretched.
    w.repaint();
    EXPECT_EQ(w.PageImage().width(), qRound(larger.width() * w.devicePixelRatioF()));
  });
  EXPECT_EQ(larger, normal * 2);
  EXPECT_EQ(largerButton, button * 2);
}

TEST_F(DesktopAccessTest, TheMainWindowGrowsWithTheTextSizeWithinTheScreen) {
  CVelorinApp app;
  ASSERT_TRUE(app.InitInstance());
  qt::MainWindow window(app);
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize view = window.View()->size();
  ASSERT_TRUE(ChangeDisplay({Scheme::kStandard, 150}));
  window.OnDisplayChanged();
  EXPECT_EQ(window.size(), QSize(600, 450));
  // The view's page is laid out in its own pixels: the same page, drawn larger.
  QApplication::processEvents();
  const Size client = app.MainView()->ClientSize();
  EXPECT_NEAR(client.cx, window.View()->width() / 1.5, 1);
  EXPECT_GT(window.View()->width(), view.width());
  ASSERT_TRUE(ChangeDisplay({Scheme::kStandard, 100}));
  window.OnDisplayChanged();
  EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST_F(DesktopAccessTest, TheSchemeColoursThePaletteAndThePage) {
  ASSERT_TRUE(ChangeDisplay({Scheme::kInverted, 100}));
  Open(104, [](qt::DialogWidget& w) {
    EXPECT_EQ(w.palette().color(QPalette::WindowText), QColor(Qt::white));
    w.repaint();
    // The dialog's light face shows dark.
    EXPECT_LT(QColor(w.PageImage().pixel(2, 2)).lightness(), 40);
  });
  EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(Qt::black));
}

}  // namespace
}  // namespace vl::testing
