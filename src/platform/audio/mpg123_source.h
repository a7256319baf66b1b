#pragma once

struct mpg123_handle_struct;

namespace ringlark {

class ByteSource;

// A new libmpg123 handle with its default settings, or nullptr when the library cannot make one.
mpg123_handle_struct* new_mpg123_handle();

// Opens the stream of `handle` on `source`, which libmpg123 then reads through; the source must
// outlive the handle. False when libmpg123 refuses.
bool open_on_source(mpg123_handle_struct* handle, ByteSource& source);

}  // namespace ringlark
