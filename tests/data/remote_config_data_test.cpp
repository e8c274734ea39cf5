/*
 * Checks that the static feature flags read false until Mutable creates a record, follow that
 * record as it is updated, and fall back after Clear. The state outlives a test, hence the Clear
 * at the start.
 */
#include "data/remote_config_data.h"

#include <gtest/gtest.h>

namespace zintara {
namespace {

TEST(RemoteConfigData, FlagsAreOffUntilARecordIsReadThenFollowIt) {
  RemoteConfigData::Clear();
  EXPECT_FALSE(RemoteConfigData::Current());
  EXPECT_FALSE(RemoteConfigData::IsReviveFeature());
  RemoteConfigData::Mutable().IsReviveFeature = true;
  EXPECT_TRUE(RemoteConfigData::IsReviveFeature());
  EXPECT_FALSE(RemoteConfigData::IsBackUpFeature());
  RemoteConfigData::Mutable().IsBackUpFeature = true;  // the same record, updated
  EXPECT_TRUE(RemoteConfigData::IsReviveFeature());
  RemoteConfigData::Clear();
  EXPECT_FALSE(RemoteConfigData::IsReviveFeature());
}

}  // namespace
}  // namespace zintara
