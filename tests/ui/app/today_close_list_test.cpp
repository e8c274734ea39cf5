// The notices closed for today are left out of the start-up list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "ui/app/main_controller.h"

namespace zintara {
namespace {

// Runs Main::CheckTodayCloseList over the fixed ids 17, 3, 5 and 30, out of numeric order so that
// a sorted result would fail, and compares the ids left with a table.
std::vector<int> Open(std::string_view todayClose) {
  std::vector<online::Notice_Response_Item> list;
  for (int id : {17, 3, 5, 30}) {
    online::Notice_Response_Item item;
    item.id = id;
    list.push_back(item);
  }
  std::vector<int> ids;
  for (const auto& item : Main::CheckTodayCloseList(list, todayClose)) ids.push_back(item.id);
  return ids;
}

TEST(CheckTodayCloseList, DropsTheListedIdsAndKeepsTheOrder) {
  struct Case {
    const char* todayClose;
    std::vector<int> open;
    bool complains;
  };
  // Ids are matched whole, so "1_7" does not drop 17. A part that is no number, such as "x" or the
  // nothing after "30_", is logged while the rest still counts.
  for (const Case& c : {Case{"", {17, 3, 5, 30}, false}, Case{"3_17", {5, 30}, false},
                        Case{"5", {17, 3, 30}, false}, Case{"x_3", {17, 5, 30}, true},
                        Case{"30_", {17, 3, 5}, true}, Case{"99", {17, 3, 5, 30}, false},
                        Case{"1_7", {17, 3, 5, 30}, false}}) {
    testing::LogCapture log;
    EXPECT_EQ(Open(c.todayClose), c.open) << c.todayClose;
    EXPECT_EQ(log.contains("is not a notice id"), c.complains) << c.todayClose;
  }
}

}  // namespace
}  // namespace zintara
