#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ringlark {
namespace {

// The translator lives as long as the application.
bool install(QCoreApplication& application, const QLocale& locale, const QString& name,
             const QString& folder) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(locale, name, "_", folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

bool install_translations(QCoreApplication& application, UiLanguage language) {
  switch (language) {
    case UiLanguage::english:
      // Qt's own texts are English as they are.
      return install(application, QLocale(QLocale::English), "ringlark", ":/i18n");
    case UiLanguage::chinese:
      return install(application, QLocale(QLocale::Chinese, QLocale::China), "qtbase",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  return false;
}

}  // namespace ringlark
