#pragma once

namespace ringlark {

// Lets the calling thread yield to every normal one: for work nobody waits for, so that it never
// takes the processor from the window or the sound. Does nothing where the system cannot.
void lower_this_thread_priority();

}  // namespace ringlark
