#pragma once
// The languages the game is written in. Korean selects the Korean texts and
// fonts; every other system language gets English.

#include <string_view>

namespace zintara {

enum class Language { English, Korean };

// "ko", "ko-KR", "ko_KR" (any case) are Korean; anything else is English.
Language Language_FromCode(std::string_view code);
// "ko" or "en", the code the backend requests carry.
const char* Language_Code(Language language);

}  // namespace zintara
