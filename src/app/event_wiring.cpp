/*
 * Binds a fixed table of control names, events and handlers to the live window, its controls and
 * the song player. wire chooses the binding by event. The three player events go to
 * bind_player_event, which needs the row to name 媒体播放1 and to hold the matching handler type.
 * Window events need an empty control name, and the rest go through bind_event, which finds the
 * named control of the event's class. Each bound call keeps the context by reference, so the
 * context must outlive every control that may call it.
 */
#include "app/event_wiring.h"

#include <array>

#include "app/song_given.h"
#include "app/window_created.h"
#include "output/preview_ringtone.h"
#include "output/save_ringtone.h"
#include "playback/mark_commands.h"
#include "playback/mark_moves.h"
#include "playback/playback_commands.h"
#include "playback/playback_timers.h"

namespace ringlark {
namespace {

// Add a row per handler: the lambda adapts the handler's own parameters to the context.
constexpr std::array wiring{
    WiringRow{"", Event::created, [](Context& c) { window_created(c.window, c.controls); }},
    WiringRow{"", Event::file_dropped,
              [](Context& c) { take_song_path(c.controls, c.window.dropped_file()); }},
    WiringRow{"按钮1", Event::clicked, [](Context& c) { browse(c.controls); }},
    WiringRow{"按钮2", Event::clicked, [](Context& c) { play(c.controls); }},
    WiringRow{"媒体播放1", Event::opened, OpenedHandler{[](Context& c, const OpenOutcome& o) {
                song_opened(c.controls, c.state, c.cutter, o);
              }}},
    WiringRow{"媒体播放1", Event::length_known, LengthKnownHandler{[](Context& c, const SongLength& l) {
                song_length_known(c.controls, c.state, c.cutter, l);
              }}},
    WiringRow{"媒体播放1", Event::loudness_grew,
              LoudnessGrewHandler{
                  [](Context& c, const LoudnessEnvelope& l) { song_loudness_grew(c.controls, l); }}},
    WiringRow{"按钮3", Event::clicked, [](Context& c) { pause_or_resume(c.controls); }},
    WiringRow{"按钮4", Event::clicked, [](Context& c) { stop(c.controls); }},
    WiringRow{"按钮7", Event::clicked, [](Context& c) { set_start(c.controls, c.state); }},
    WiringRow{"按钮8", Event::clicked, [](Context& c) { set_end(c.controls, c.state, c.cutter); }},
    WiringRow{"按钮9", Event::clicked, [](Context& c) { save_ringtone(c.controls, c.state); }},
    WiringRow{"按钮10", Event::clicked,
              [](Context& c) { preview_ringtone(c.controls, c.state, c.preview_player); }},
    WiringRow{"滑块条1", Event::position_changed, [](Context& c) { seek(c.controls); }},
    WiringRow{
        "滑块条1", Event::mark_moved,
        [](Context& c) {
          // The mark and its time are read from the slider when the event fires, not stored in the
          // row.
          const MarkMove& move = c.controls.滑块条1.moved_mark();
          move_mark(c.controls, c.state, {c.preview_player, c.cutter, c.sound_cutter}, move.mark, move.ms);
        }},
    WiringRow{"", Event::mark_nudged,
              [](Context& c) {
                // The nudge is whichever one the last mark key stored in the window before raising
                // the event.
                nudge_mark(c.controls, c.state, {c.preview_player, c.cutter, c.sound_cutter},
                           c.window.mark_nudge());
              }},
    WiringRow{"时钟1", Event::tick, [](Context& c) { clock_tick(c.controls); }},
    WiringRow{"时钟2", Event::tick, [](Context& c) { end_mark_watch(c.controls, c.state); }},
};

// Gives `call` to the event of the control named `name`, if there is one of that kind.
template <class Control>
bool bind_event(MainWindow& window, std::string_view name, void (Control::*on_event)(std::function<void()>),
                std::function<void()> call) {
  // findChild searches the whole window tree; a control with that name but of another class counts
  // as missing.
  auto* control =
      window.findChild<Control*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  if (control == nullptr) return false;
  (control->*on_event)(std::move(call));
  return true;
}

// Gives the player's event `on_event` the handler of `row`, when the row is for the player and
// its handler takes what that event carries.
template <class EventHandler, class Value>
bool bind_player_event(const WiringRow& row, Context& context,
                       void (SongPlayer::*on_event)(std::function<void(const Value&)>)) {
  const auto* handler = std::get_if<EventHandler>(&row.handler);
  // Both checks must hold: a player handler on another control's row, or a plain handler on a
  // player event, fails the row.
  if (row.control != "媒体播放1" || handler == nullptr) return false;
  (context.controls.媒体播放1.*
   on_event)([&context, handler = *handler](const Value& value) { handler(context, value); });
  return true;
}

bool wire(const WiringRow& row, Context& context) {
  if (row.event == Event::opened)
    return bind_player_event<OpenedHandler>(row, context, &SongPlayer::on_opened);
  if (row.event == Event::length_known) {
    return bind_player_event<LengthKnownHandler>(row, context, &SongPlayer::on_length_known);
  }
  if (row.event == Event::loudness_grew) {
    return bind_player_event<LoudnessGrewHandler>(row, context, &SongPlayer::on_loudness_grew);
  }
  const auto* handler = std::get_if<Handler>(&row.handler);
  if (handler == nullptr) return false;
  const auto call = [&context, handler = *handler] { handler(context); };
  switch (row.event) {
    case Event::created:
      // A window event on a row that names a control is refused, and that name is reported.
      if (!row.control.empty()) return false;
      context.window.on_created(call);
      return true;
    case Event::file_dropped:
      if (!row.control.empty()) return false;
      context.window.on_file_dropped(call);
      return true;
    case Event::clicked:
      return bind_event(context.window, row.control, &PushButton::on_clicked, call);
    case Event::position_changed:
      return bind_event(context.window, row.control, &Slider::on_position_changed, call);
    case Event::mark_moved:
      return bind_event(context.window, row.control, &Slider::on_mark_moved, call);
    case Event::mark_nudged:
      if (!row.control.empty()) return false;
      context.window.on_mark_nudged(call);
      return true;
    case Event::tick:
      return bind_event(context.window, row.control, &Timer::on_tick, call);
    case Event::opened:
    case Event::length_known:
    case Event::loudness_grew:
      break;  // the player's, above
  }
  return false;
}

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const WiringRow> event_wiring() { return wiring; }

std::vector<std::string> wire_events(std::span<const WiringRow> rows, Context& context) {
  std::vector<std::string> missing;
  for (const WiringRow& row : rows) {
    // Every row is tried even after a failure, so all bad rows are reported, and rows already
    // bound stay bound. Example: a clicked row for "按钮99" with no such button adds "按钮99"; a
    // rejected row with an empty name adds an empty entry.
    if (!wire(row, context)) missing.emplace_back(row.control);
  }
  return missing;
}

}  // namespace ringlark
