/*
 * Builds the window's widgets from the rows of a window description, then finds them again by
 * object name. create_main_window walks the rows from last to first and creates each control under
 * a parent that must already exist. It names, places and hides each widget, then shows the marked
 * ones, chains the tab stops and adds the button and mark keys. find_controls expands the control
 * list once per step: it looks each control up, checks that all were found and binds them into
 * Controls.
 */
#include "app/control_factory.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "app/button_keys.h"
#include "app/mark_keys.h"

namespace ringlark {
namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies every file-dialog setting onto the dialog, each text as its own std::string.
void apply(const FileDialogSettings& settings, FileDialog& dialog) {
  dialog.set_kind(settings.kind);
  dialog.set_title(std::string(settings.title));
  dialog.set_file_name(std::string(settings.file_name));
  dialog.set_filter(std::string(settings.filter));
  dialog.set_initial_directory(std::string(settings.initial_directory));
  dialog.set_default_extension(std::string(settings.default_extension));
  dialog.set_ask_before_overwriting(settings.ask_before_overwriting);
  dialog.set_folder_must_exist(settings.folder_must_exist);
  dialog.set_file_must_exist(settings.file_must_exist);
}

// The song player is no Qt object: start-up makes it and hands it to find_controls.
QObject* create_control(const ControlDescription& row, QWidget& parent, MainWindow& window) {
  const std::string text(row.text);
  switch (row.kind) {
    case ControlKind::push_button: {
      auto* button = new PushButton(&parent);
      button->set_caption(text);
      return button;
    }
    case ControlKind::transparent_label: {
      auto* label = new TransparentLabel(&parent);
      label->set_caption(text);
      return label;
    }
    case ControlKind::edit_box: {
      auto* edit = new EditBox(&parent);
      edit->set_text(text);
      return edit;
    }
    case ControlKind::group_box: {
      auto* group = new GroupBox(&parent);
      group->setTitle(qt_text(row.text));
      return group;
    }
    case ControlKind::slider:
      return new Slider(&parent);
    case ControlKind::timer: {
      auto* timer = new Timer(&parent);
      // A row without TimerSettings leaves the period unset here.
      if (const auto* settings = std::get_if<TimerSettings>(&row.settings))
        timer->set_period(settings->period_ms);
      return timer;
    }
    case ControlKind::file_dialog: {
      // Lives under its parent like every control, but shows over the window.
      auto* dialog = new FileDialog(&window);
      dialog->setParent(&parent);
      if (const auto* settings = std::get_if<FileDialogSettings>(&row.settings)) apply(*settings, *dialog);
      return dialog;
    }
    case ControlKind::media_player:
      return nullptr;
  }
  return nullptr;
}

// A tab stop takes focus by Tab and by click; otherwise buttons, edit boxes and sliders take it by
// click only, and every other kind never does.
Qt::FocusPolicy focus_policy(ControlKind kind, bool tab_stop) {
  if (tab_stop) return Qt::StrongFocus;
  const bool takes_clicks =
      kind == ControlKind::push_button || kind == ControlKind::edit_box || kind == ControlKind::slider;
  return takes_clicks ? Qt::ClickFocus : Qt::NoFocus;
}

// Tab visits the tab stops in reading order, line by line, left to right.
void set_reading_tab_order(std::vector<std::pair<QPoint, QWidget*>> stops) {
  // Example: stops at (50,10), (10,20) and (5,10) come out as (5,10), (50,10), (10,20).
  std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) {
    return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
  });
  // Each stop is chained after the one before it; with fewer than two stops nothing changes.
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
}

// The control of class `Control` named `name` in the window; the song player is no Qt object,
// and start-up hands it in.
template <class Control>
Control* find(MainWindow& window, SongPlayer& /*song_player*/, const char* name) {
  return window.findChild<Control*>(QString::fromUtf8(name));
}
template <>
SongPlayer* find<SongPlayer>(MainWindow& /*window*/, SongPlayer& song_player, const char* /*name*/) {
  return &song_player;
}

}  // namespace

std::unique_ptr<MainWindow> create_main_window(const WindowDescription& description) {
  auto window = std::make_unique<MainWindow>(description);
  std::vector<QWidget*> shown;
  std::vector<std::pair<QPoint, QWidget*>> tab_stops;
  // Walking backwards, a child's row must come before its parent's row, since the parent is looked
  // up among the controls made so far.
  for (auto row = description.controls.rbegin(); row != description.controls.rend(); ++row) {
    QWidget* parent = row->parent.empty() ? window.get() : window->findChild<QWidget*>(qt_text(row->parent));
    // An unknown parent fails the whole build; the unique_ptr then frees the window along with the
    // controls already under it.
    if (parent == nullptr) return nullptr;
    QObject* control = create_control(*row, *parent, *window);
    // The media player row gives no object and is skipped.
    if (control == nullptr) continue;
    control->setObjectName(qt_text(row->name));
    auto* widget = qobject_cast<QWidget*>(control);
    // A control that is not a widget keeps only its name, with no geometry, focus or visibility.
    if (widget == nullptr) continue;
    widget->setGeometry(row->x, row->y, row->width, row->height);
    widget->setFocusPolicy(focus_policy(row->kind, row->tab_stop));
    widget->hide();
    if (row->shown) shown.push_back(widget);
    // Mapping to the window puts stops inside group boxes into one coordinate system: a button at
    // (10,5) in a group at (20,100) sorts as (30,105).
    if (row->tab_stop) tab_stops.emplace_back(widget->mapTo(window.get(), QPoint(0, 0)), widget);
  }
  // Shown only once every row is built, so no control appears while the rest are still being made.
  for (QWidget* widget : shown) widget->show();
  set_reading_tab_order(std::move(tab_stops));
  add_button_keys(*window);
  add_mark_keys(*window);
  return window;
}

std::optional<Controls> find_controls(MainWindow& window, SongPlayer& song_player) {
// Declares one pointer per listed control, looked up by its own name as text; a SongPlayer entry
// resolves to the given player. The check below chains name != nullptr && for each one and closes
// the chain with true.
#define RINGLARK_FIND_CONTROL(name, type, ...) type* const name = find<type>(window, song_player, #name);
  RINGLARK_WINDOW_CONTROLS(RINGLARK_FIND_CONTROL)
#undef RINGLARK_FIND_CONTROL
#define RINGLARK_CONTROL_FOUND(name, ...) name != nullptr&&
  if (!(RINGLARK_WINDOW_CONTROLS(RINGLARK_CONTROL_FOUND) true)) return std::nullopt;
#undef RINGLARK_CONTROL_FOUND
#define RINGLARK_CONTROL_REFERENCE(name, ...) *name,
  // Reached only when every pointer is non-null, so each can be dereferenced into Controls in list
  // order.
  return Controls{RINGLARK_WINDOW_CONTROLS(RINGLARK_CONTROL_REFERENCE)};
#undef RINGLARK_CONTROL_REFERENCE
}

}  // namespace ringlark
