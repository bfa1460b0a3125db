#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language by its English name: "Korean", "Japanese", "Spanish",
// "ChineseSimplified", "ChineseTraditional", "English", "French", ... or "Unknown".
std::string SystemLanguage();

// The English name of a locale such as "ko_KR", "zh-Hans-CN", "pt_BR.UTF-8" or "C".
std::string LanguageNameFromLocale(std::string_view locale);

}  // namespace engine
