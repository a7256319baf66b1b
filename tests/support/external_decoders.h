#pragma once

// What the players that people use make of an MP3 file: ffmpeg's decoder and prober and the
// mpg123 program, run as commands (Debian's ffmpeg and mpg123 packages). Not on Windows.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace ringlark::testing_support {

struct CommandOutput {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;
};

// Runs `command` through the shell; `args` are quoted for it.
inline CommandOutput run_command(const std::string& command, const std::vector<std::string>& args) {
  const TempDir dir;
  const std::string err_file = dir.path("stderr");
  std::string line = command;
  for (const std::string& arg : args) {
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += " " + quoted + "'";
  }
  line += " 2>'" + err_file + "'";
  CommandOutput result;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char block[1 << 16];
    while (const std::size_t got = std::fread(block, 1, sizeof block, pipe)) result.out.append(block, got);
    result.status = pclose(pipe);
  }
  if (FILE* err = std::fopen(err_file.c_str(), "rb")) {
    char block[4096];
    while (const std::size_t got = std::fread(block, 1, sizeof block, err)) result.err.append(block, got);
    std::fclose(err);
  }
  return result;
}

// ffmpeg's decoding of `path`: interleaved floats at the file's own rate, and what it said.
struct FfmpegDecoding {
  std::vector<float> samples;
  std::string said;
};

inline FfmpegDecoding ffmpeg_decode(const std::string& path) {
  const CommandOutput output = run_command("ffmpeg -nostdin -v warning -i", {path, "-f", "f32le", "-"});
  FfmpegDecoding decoding{std::vector<float>(output.out.size() / sizeof(float)), output.err};
  std::memcpy(decoding.samples.data(), output.out.data(), decoding.samples.size() * sizeof(float));
  return decoding;
}

// The length that ffprobe reports (the duration less the start time), in seconds; nothing when it
// cannot open the file.
inline std::optional<double> ffprobe_length(const std::string& path) {
  const CommandOutput output = run_command(
      "ffprobe -v error -select_streams a:0 -show_entries format=duration:stream=start_time -of "
      "default=noprint_wrappers=1:nokey=1",
      {path});
  double start = 0.0;
  double duration = 0.0;
  if (output.status != 0 || std::sscanf(output.out.c_str(), "%lf %lf", &start, &duration) != 2)
    return std::nullopt;
  return duration - start;
}

// What `mpg123 -t` (decoding without output) says on its error stream besides its banner and its
// description of the stream: warnings and errors.
inline std::string mpg123_complaints(const std::string& path) {
  const CommandOutput output = run_command("mpg123 -t", {path});
  std::string complaints;
  std::size_t at = 0;
  while (at < output.err.size()) {
    const std::size_t end = std::min(output.err.find('\n', at), output.err.size());
    const std::string line = output.err.substr(at, end - at);
    for (const char* word : {"arning", "rror", "unk", "rankenstein", "llegal"}) {
      if (line.find(word) == std::string::npos) continue;
      complaints += line + "\n";
      break;
    }
    at = end + 1;
  }
  return complaints;
}

}  // namespace ringlark::testing_support
