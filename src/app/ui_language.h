#pragma once

namespace ringlark {

enum class UiLanguage { chinese, english };

// The locale variables as the process found them; null when unset.
struct LanguageEnvironment {
  const char* language;     // LANGUAGE: a colon-separated list of preferences
  const char* lc_all;       // LC_ALL
  const char* lc_messages;  // LC_MESSAGES
  const char* lang;         // LANG
};

// The language of the window and the dialogs, chosen as gettext chooses a message catalogue:
// the first entry of LANGUAGE that names a language the program speaks (en…, zh…), else the
// first set one of LC_ALL, LC_MESSAGES and LANG. English when that names English ("en",
// "en_GB.UTF-8", "en@quot", "en-US"); Chinese otherwise, also when nothing is set or a LANGUAGE list
// names only languages the program lacks, as the window's own texts are Chinese.
UiLanguage ui_language(const LanguageEnvironment& environment);

// The same, read from the process's environment; on Windows the display language stands in for an
// unset LANG.
UiLanguage ui_language_from_environment();

}  // namespace ringlark
