/*
 * Turns the table of Alt-arrow keys into window shortcuts that raise the mark-nudged event, and
 * lists each mark's keys in the tooltip of its set button.
 */
#include "app/mark_keys.h"

#include <array>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>

#include "app/main_window.h"
#include "platform/ui_text.h"

namespace ringlark {
namespace {

constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers alt_shift = Qt::AltModifier | Qt::ShiftModifier;

// Per mark: one frame earlier, one frame later, half a second earlier, half a second later, the
// order in which the tooltips name them.
constexpr std::array<MarkKey, 8> table{{
    {QKeyCombination(alt, Qt::Key_Left), {SliderMark::start, false, NudgeStep::one_frame}},
    {QKeyCombination(alt, Qt::Key_Right), {SliderMark::start, true, NudgeStep::one_frame}},
    {QKeyCombination(alt_shift, Qt::Key_Left), {SliderMark::start, false, NudgeStep::half_second}},
    {QKeyCombination(alt_shift, Qt::Key_Right), {SliderMark::start, true, NudgeStep::half_second}},
    {QKeyCombination(alt, Qt::Key_Down), {SliderMark::end, false, NudgeStep::one_frame}},
    {QKeyCombination(alt, Qt::Key_Up), {SliderMark::end, true, NudgeStep::one_frame}},
    {QKeyCombination(alt_shift, Qt::Key_Down), {SliderMark::end, false, NudgeStep::half_second}},
    {QKeyCombination(alt_shift, Qt::Key_Up), {SliderMark::end, true, NudgeStep::half_second}},
}};

struct MarkButton {
  const char* button;
  SliderMark mark;
  const char* keys_line;  // %1 to %4: the mark's keys in the table's order
};

constexpr std::array<MarkButton, 2> buttons{{
    {"按钮7", SliderMark::start, "移动起点：%1 / %2 一帧，%3 / %4 半秒"},
    {"按钮8", SliderMark::end, "移动终点：%1 / %2 一帧，%3 / %4 半秒"},
}};

}  // namespace

std::span<const MarkKey> mark_keys() { return table; }

void add_mark_keys(MainWindow& window) {
  for (const MarkKey& row : table) {
    // The window owns each shortcut, so the shortcuts go with it.
    auto* shortcut = new QShortcut(QKeySequence(row.key), &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, nudge = row.nudge] { window.raise_mark_nudged(nudge); });
  }
  for (const MarkButton& mark_button : buttons) {
    auto* button = window.findChild<QAbstractButton*>(QString::fromUtf8(mark_button.button));
    // A missing button simply gets no key line.
    if (button == nullptr) continue;
    // Translated before the keys are filled in, so the untranslated pattern is what the
    // translation looks up.
    QString line = QCoreApplication::translate(ui_text_context, mark_button.keys_line);
    for (const MarkKey& row : table) {
      // Each arg fills the lowest remaining %n, so the mark's four rows fill %1 to %4 in table
      // order. For the start mark these are Alt+Left, Alt+Right, Alt+Shift+Left and
      // Alt+Shift+Right, spelled as the platform shows them.
      if (row.nudge.mark == mark_button.mark)
        line = line.arg(QKeySequence(row.key).toString(QKeySequence::NativeText));
    }
    // The key line goes below whatever tooltip the button already has.
    button->setToolTip(button->toolTip() + u'\n' + line);
  }
}

}  // namespace ringlark
