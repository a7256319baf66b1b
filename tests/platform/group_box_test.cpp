// The box beneath the window's captions: a caption's change repaints it from its own picture, and
// the style draws it only where the picture could differ (its border) or once its look changed.

#include "platform/group_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>

#include "platform/transparent_label.h"

namespace ringlark {
namespace {

class BoxCountingStyle : public QProxyStyle {
 public:
  BoxCountingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control == CC_GroupBox) ++boxes_drawn;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  mutable int boxes_drawn = 0;
};

TEST(GroupBoxRepaints, TheStyleDrawsTheBoxOnlyForItsBorderOrANewLook) {
  BoxCountingStyle style;
  QWidget window;
  window.resize(568, 208);
  GroupBox box(&window);
  box.setGeometry(16, 8, 536, 192);
  box.setStyle(&style);
  TransparentLabel clock(&box);  // where the window has its play clock
  clock.setGeometry(432, 48, 56, 24);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();

  struct Case {
    const char* what;
    std::function<void()> change;
    int boxes_drawn;
  };
  const Case cases[] = {
      {"the first caption: the picture is made", [&] { clock.set_caption("00:01"); }, 1},
      {"the next caption: from the picture", [&] { clock.set_caption("00:02"); }, 0},
      {"and the next", [&] { clock.set_caption("00:03"); }, 0},
      {"the border repainted", [&] { box.update(0, 0, box.width(), 4); }, 1},
      {"a new palette: the whole box", [&] { box.setPalette(QPalette(Qt::darkCyan)); }, 1},
      {"a caption on the new look: the picture is made anew", [&] { clock.set_caption("00:04"); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    style.boxes_drawn = 0;
    c.change();
    QApplication::processEvents();
    EXPECT_EQ(style.boxes_drawn, c.boxes_drawn);
  }
}

}  // namespace
}  // namespace ringlark
