/*
 * Chooses the interface language from locale variables. ui_language tries each colon-separated
 * entry of LANGUAGE, then only the first set one of LC_ALL, LC_MESSAGES and LANG, and tests each
 * against "en" and "zh" through spoken and names. ui_language_from_environment only gathers the
 * variables.
 */
#include "app/ui_language.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <QLocale>
#endif

#include "app/environment_variable.h"

namespace ringlark {
namespace {

// "en", "en_US.UTF-8" and "en@quot" name English; "eo" or "english" do not.
bool names(std::string_view locale, std::string_view language) {
  if (!locale.starts_with(language)) return false;
  // The size test guards the index. After the prefix, the next character must end the code:
  // "en_US" passes on '_', "eng" fails on 'g'.
  return locale.size() == language.size() ||
         std::string_view("_.@-").find(locale[language.size()]) != std::string_view::npos;
}

std::optional<UiLanguage> spoken(std::string_view locale) {
  if (names(locale, "en")) return UiLanguage::english;
  if (names(locale, "zh")) return UiLanguage::chinese;
  return std::nullopt;
}

}  // namespace

UiLanguage ui_language(const LanguageEnvironment& environment) {
  if (is_set(environment.language)) {
    std::string_view list = environment.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      if (const auto language = spoken(list.substr(0, colon))) return *language;
      // With no further colon the list is used up, so the loop ends.
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return UiLanguage::chinese;
  }
  for (const char* locale : {environment.lc_all, environment.lc_messages, environment.lang}) {
    // Only the first set variable counts: LC_ALL="fr_FR" gives Chinese even when LANG names
    // English.
    if (is_set(locale)) return spoken(locale).value_or(UiLanguage::chinese);
  }
  return UiLanguage::chinese;
}

UiLanguage ui_language_from_environment() {
  const char* lang = std::getenv("LANG");
#ifdef _WIN32
  // Windows keeps the display language in its settings ("en-US"); the variables, which Windows
  // itself never sets, still go first.
  const std::string display_language = QLocale::system().uiLanguages().value(0).toStdString();
  // lang points into display_language, which must outlive the call to ui_language below.
  if (!is_set(lang)) lang = display_language.c_str();
#endif
  return ui_language({std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), lang});
}

}  // namespace ringlark
