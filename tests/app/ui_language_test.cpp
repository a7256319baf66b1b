#include "app/ui_language.h"

#include <gtest/gtest.h>

namespace ringlark {
namespace {

TEST(UiLanguage, EnglishWhereTheDesktopSpeaksItChineseEverywhereElse) {
  using enum UiLanguage;
  struct Case {
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    UiLanguage expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, chinese},  // nothing set
      {"", "", "", "", chinese},
      {nullptr, nullptr, nullptr, "C", chinese},
      {nullptr, nullptr, nullptr, "C.UTF-8", chinese},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", english},
      {nullptr, nullptr, nullptr, "en_GB", english},
      {nullptr, nullptr, nullptr, "en", english},
      {nullptr, nullptr, nullptr, "en@quot", english},
      {nullptr, nullptr, nullptr, "en-US", english},  // a Windows display language
      {nullptr, nullptr, nullptr, "zh-Hans-CN", chinese},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", chinese},
      {nullptr, nullptr, nullptr, "zh_CN.UTF-8", chinese},
      {nullptr, nullptr, nullptr, "eo", chinese},       // Esperanto is not English
      {nullptr, nullptr, nullptr, "english", chinese},  // not a locale name
      // LC_ALL, then LC_MESSAGES, go before LANG.
      {nullptr, "zh_CN.UTF-8", nullptr, "en_US.UTF-8", chinese},
      {nullptr, "en_US.UTF-8", nullptr, "zh_CN.UTF-8", english},
      {nullptr, nullptr, "en_US.UTF-8", "zh_CN.UTF-8", english},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr, chinese},
      // LANGUAGE goes before them all: its first language that the program speaks.
      {"en", "zh_CN.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", english},
      {"zh_CN", nullptr, nullptr, "en_US.UTF-8", chinese},
      {"en_GB:en", nullptr, nullptr, "de_DE.UTF-8", english},
      {"de:fr:en", nullptr, nullptr, nullptr, english},
      {"de:zh_CN:en", nullptr, nullptr, nullptr, chinese},
      {"de:fr", nullptr, nullptr, "en_US.UTF-8", chinese},  // none spoken: the window's own texts
      {":en", nullptr, nullptr, nullptr, english},
      {"", nullptr, nullptr, "en_US.UTF-8", english},  // empty is unset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lc_all ? c.lc_all : "-") + " " +
                 (c.lc_messages ? c.lc_messages : "-") + " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(ui_language({c.language, c.lc_all, c.lc_messages, c.lang}), c.expected);
  }
}

}  // namespace
}  // namespace ringlark
