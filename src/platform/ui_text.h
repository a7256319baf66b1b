#pragma once

#include <string_view>

#include <QString>

namespace ringlark {

// The translation context of every text the program shows.
inline constexpr const char* ui_text_context = "ringlark";

// A text of the program as the user reads it: each line in the language of the installed
// translation, or as written when there is none for it. The program keeps working with the
// text as written (button captions are compared, paths are data), so only what is drawn or
// shown in a message goes through here; a line that no translation holds, such as a path or a
// time, stays as it is.
QString ui_text(std::string_view text);

}  // namespace ringlark
