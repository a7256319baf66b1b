#pragma once

#include <string>

namespace ringlark {

// Modal messages with an OK button, over the active window; each returns when it is closed.
void show_error_message(const std::string& title, const std::string& text);
void show_information_message(const std::string& title, const std::string& text);

}  // namespace ringlark
