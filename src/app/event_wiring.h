#pragma once

// The one place where events meet code: a fixed table of (control, event, handler).

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/main_window.h"
#include "core/program_state.h"
#include "platform/controls.h"
#include "platform/preview_player.h"
#include "platform/ringtone_cutter.h"

namespace ringlark {

enum class Event {
  created,
  file_dropped,
  clicked,
  position_changed,
  tick,
  opened,
  length_known,
  loudness_grew,
  mark_moved,
  mark_nudged
};

// Everything a handler may touch during the run.
struct Context {
  MainWindow& window;
  Controls& controls;
  ProgramState& state;
  PreviewPlayer& preview_player;
  RingtoneCutter& cutter;        // the ringtone's
  RingtoneCutter& sound_cutter;  // the sounds of moved marks
};

using Handler = void (*)(Context&);
// The player's events carry what they tell, and their handlers take it.
using OpenedHandler = void (*)(Context&, const OpenOutcome&);
using LengthKnownHandler = void (*)(Context&, const SongLength&);
using LoudnessGrewHandler = void (*)(Context&, const LoudnessEnvelope&);

struct WiringRow {
  std::string_view control;  // empty: the window itself
  Event event;
  std::variant<Handler, OpenedHandler, LengthKnownHandler, LoudnessGrewHandler> handler;
};

std::span<const WiringRow> event_wiring();

// Binds each row to its control; gives the controls that are missing or of the wrong kind for
// their event (none with the program's own table).
std::vector<std::string> wire_events(std::span<const WiringRow> rows, Context& context);

}  // namespace ringlark
