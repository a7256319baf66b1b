/*
 * Translates text line by line, skipping empty lines, so a message can mix translated captions
 * with untranslated paths.
 */
#include "platform/ui_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace ringlark {

QString ui_text(std::string_view text) {
  QStringList lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
  for (QString& line : lines) {
    if (!line.isEmpty()) line = QCoreApplication::translate(ui_text_context, line.toUtf8().constData());
  }
  return lines.join(u'\n');
}

}  // namespace ringlark
