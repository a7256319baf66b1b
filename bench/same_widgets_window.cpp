// The second reference for start-up and memory: Ringlark's window with its 26 controls and their
// Chinese captions, built from the same window description by the same code, with no audio
// (neither SDL2 nor libmpg123 is linked). It quits when its window is closed.
#include <memory>

#include <QApplication>

#include "app/control_factory.h"
#include "app/window_description.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::unique_ptr<ringlark::MainWindow> window =
      ringlark::create_main_window(ringlark::window_description());
  if (!window) return 1;
  window->show();
  return QApplication::exec();
}
