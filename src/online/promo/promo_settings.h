#pragma once
// The cross-promotion's settings (keys in docs/settings.md): the shopping
// partner's code and activity class, and the maker's SDK entry class. All
// are empty unless set; a value of the wrong form is logged by key and
// left empty, and whatever needs an empty value refuses with a log line.

#include <string>

namespace zintara::platform {
class Settings;
}

namespace zintara::online {

struct PromoSettings {
  std::string smartShopPartnerCode;    // six letters and digits
  std::string smartShopActivityClass;  // fully qualified Java class name
  std::string makerSdkClass;           // fully qualified Java class name

  static PromoSettings FromSettings(const platform::Settings& settings);
};

// "com.example.Shop" and "a.b.Outer$Inner": dot-separated Java identifiers.
bool IsJavaClassName(const std::string& text);

}  // namespace zintara::online
