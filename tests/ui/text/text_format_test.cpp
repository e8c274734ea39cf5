#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"
#include "ui/text/text_format.h"

namespace zintara {
namespace {

TEST(Format, FillsPlaceholdersByIndex) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {Format("{0} PLAY", 12), "12 PLAY"},
      {Format("{1}/{0}/{1}", "a", "b"), "b/a/b"},
      {Format("no placeholder", 5), "no placeholder"},
      {Format("{0}", -3), "-3"},
      {Format("{0}", 18446744073709551615ull), "18446744073709551615"},
      {Format("{0}", 1.5), "1.5"},
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", std::string("2024-05-01")), "2024-05-01"},
      {Format("{0}", true), "True"},
      {Format("{0}{1}", 'x', static_cast<const char*>(nullptr)), "x"},
      {Format("{{0}} is {0}", 7), "{0} is 7"},
      {Format("}}{{", 7), "}{"},
      {Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten"},
      {Format("기간제 보상 아이템 사용 만료 일자\n{0}", "2024.05.01"),
       "기간제 보상 아이템 사용 만료 일자\n2024.05.01"},
      {Format(""), ""},
  };
  testing::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(log.text(), "");
}

TEST(Format, BadPlaceholderIsLoggedAndTextShownAsWritten) {
  const char* texts[] = {
      "{1} PLAY",                  // index without an argument
      "{0",                        // never closed
      "PLAY {",                    // never closed at the end
      "PLAY }",                    // lone closing brace
      "{}",                        // no index
      "{a}",                       // not an index
      "{-1}",                      // not an index
      "{0:N0}",                    // format specifiers are not understood
      "{0,5}",                     // neither is alignment
      "{99999999999999999999999}"  // would overflow
  };
  for (const char* text : texts) {
    testing::LogCapture log;
    EXPECT_EQ(Format(text, 7), text);
    EXPECT_TRUE(log.contains("cannot format")) << text;
  }
  testing::LogCapture log;
  EXPECT_EQ(Format("{0} PLAY"), "{0} PLAY");  // no argument at all
  EXPECT_TRUE(log.contains("cannot format"));
}

}  // namespace
}  // namespace zintara
