/*
 * Gives seven buttons, each found by its object name in the window, keyboard shortcuts that click
 * them. The table pairs each button's name with a span over one of the constexpr key arrays.
 * button_keys() exposes that table read-only. add_button_keys walks the table once per window and
 * makes one QShortcut for each button it finds.
 */
#include "app/button_keys.h"

#include <array>

#include <QAbstractButton>
#include <QKeySequence>
#include <QList>
#include <QShortcut>

namespace ringlark {
namespace {

constexpr std::array browse_keys{QKeyCombination(Qt::CTRL, Qt::Key_O)};
constexpr std::array play_keys{QKeyCombination(Qt::Key_F5)};
// The keyboard's play/pause key arrives as one of three keys, depending on keyboard and system.
constexpr std::array pause_keys{QKeyCombination(Qt::CTRL, Qt::Key_Space),
                                QKeyCombination(Qt::Key_MediaTogglePlayPause),
                                QKeyCombination(Qt::Key_MediaPlay), QKeyCombination(Qt::Key_MediaPause)};
constexpr std::array set_start_keys{QKeyCombination(Qt::CTRL, Qt::Key_B)};
constexpr std::array set_end_keys{QKeyCombination(Qt::CTRL, Qt::Key_N)};
constexpr std::array preview_keys{QKeyCombination(Qt::CTRL, Qt::Key_P)};
constexpr std::array save_keys{QKeyCombination(Qt::CTRL, Qt::Key_S)};

// The spans point into the key arrays above, which are constexpr statics, so the table and what
// button_keys() returns stay valid for the whole program.
constexpr std::array<ButtonKeys, 7> table{{
    {"按钮1", browse_keys},
    {"按钮2", play_keys},
    {"按钮3", pause_keys},
    {"按钮7", set_start_keys},
    {"按钮8", set_end_keys},
    {"按钮10", preview_keys},
    {"按钮9", save_keys},
}};

}  // namespace

std::span<const ButtonKeys> button_keys() { return table; }

void add_button_keys(QWidget& window) {
  for (const ButtonKeys& row : table) {
    auto* button = window.findChild<QAbstractButton*>(
        QString::fromUtf8(row.button.data(), static_cast<qsizetype>(row.button.size())));
    // A name with no matching button is skipped, so a window without one of these buttons still
    // gets the keys of the others.
    if (button == nullptr) continue;
    QList<QKeySequence> sequences;
    for (const QKeyCombination key : row.keys) sequences.append(QKeySequence(key));
    // Parented to the window, so the shortcut lives and dies with it.
    auto* shortcut = new QShortcut(&window);
    shortcut->setKeys(sequences);
    shortcut->setContext(Qt::WindowShortcut);
    // Held down, a key repeats; one press is one click.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    // Only the first key of the row is named, in the platform's own spelling.
    button->setToolTip(sequences.first().toString(QKeySequence::NativeText));
  }
}

}  // namespace ringlark
