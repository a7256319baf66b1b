#pragma once

#include <span>
#include <string_view>

#include <QKeyCombination>

class QWidget;

namespace ringlark {

// The keys that click a button whichever control of the window has the focus.
struct ButtonKeys {
  std::string_view button;
  std::span<const QKeyCombination> keys;  // the first one is named in the button's tooltip
};

std::span<const ButtonKeys> button_keys();

// Gives each button of the table its keys as window shortcuts and names the key in its
// tooltip. A key clicks the button, so it does exactly what a click does, and only while the
// window is active: not while a file dialog or a message is open over it.
void add_button_keys(QWidget& window);

}  // namespace ringlark
