/*
 * Loads Qt's own Chinese texts from Qt's translations folder and installs them for the
 * application.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ringlark {

bool install_qt_translation(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);  // lives as long as the application
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // A translator that failed to load is deleted rather than left on the application.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ringlark
