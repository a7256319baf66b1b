#pragma once

namespace ringlark {

// A busy cursor over the program's windows while something the user waits for is on its way;
// showing it twice is showing it once.
void show_busy_cursor(bool busy);

}  // namespace ringlark
