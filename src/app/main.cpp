/*
 * Passes the arguments through Utf8Arguments to run and returns its exit code.
 */
#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  ringlark::Utf8Arguments arguments(argc, argv);
  return ringlark::run(arguments.count(), arguments.values());
}
