/*
 * Checks how a service address is reduced to its host, how that host decides whether the network
 * matters, and what is reported about the machine itself. Reachability takes its network scan as a
 * function, so the tests can fix the scan's result and count how often it is asked. The checks on
 * the real machine test only the form of the values, since the values differ from host to host.
 */
#include "platform/network_info.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

TEST(NetworkInfo, FindsTheHostOfAServiceAddress) {
  // User info, port, path and query are cut off, brackets are removed and letter case is kept. An
  // "@" after the first "/" belongs to the path, so it must not move the host. A missing scheme or
  // an unclosed bracket gives an empty host.
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8787", "127.0.0.1"},
      {"https://api.example.com/v1/", "api.example.com"},
      {"http://user:pw@LocalHost:80/x?y#z", "LocalHost"},
      {"http://[::1]:8787/api", "::1"},
      {"http://host.example?q=127.0.0.1", "host.example"},
      {"http://evil.example/@127.0.0.1", "evil.example"},
      {"127.0.0.1:8787", ""},
      {"http://[::1", ""},
      {"", ""},
  };
  for (const auto& [uri, host] : cases) EXPECT_EQ(UriHost(uri), host) << uri;
}

TEST(NetworkInfo, LoopbackHosts) {
  for (const char* host : {"127.0.0.1", "127.255.3.4", "localhost", "LOCALHOST", "::1"}) {
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  }
  // Near misses: too few or too many parts, a part above 255 or not a plain number, and names that
  // merely contain "localhost".
  for (const char* host : {"", "128.0.0.1", "10.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256",
                           "127.0.0.-1", "127.a.0.1", "127.0.0.1.", "localhost.example.com",
                           "mylocalhost", "::2", "0:0:0:0:0:0:0:2", "1127.0.0.1"}) {
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
  }
}

TEST(Reachability, OfflineIsNeverReachable) {
  int scans = 0;
  const auto scan = [&scans] {
    ++scans;
    return true;
  };
  EXPECT_FALSE(Reachability("http://127.0.0.1:8787", true, scan).IsReachable());
  EXPECT_FALSE(Reachability("https://api.example.com", true, scan).IsReachable());
  // The offline flag decides before anything else, even for a loopback address, so the scan is not
  // run.
  EXPECT_EQ(scans, 0);
}

TEST(Reachability, ALocalServiceNeedsNoNetwork) {
  int scans = 0;
  const auto none = [&scans] {
    ++scans;
    return false;
  };
  EXPECT_TRUE(Reachability("http://localhost:8787", false, none).IsReachable());
  EXPECT_TRUE(Reachability("http://[::1]:8787", false, none).IsReachable());
  EXPECT_FALSE(Reachability("https://api.example.com", false, none).IsReachable());
  EXPECT_TRUE(Reachability("https://api.example.com", false, [] { return true; }).IsReachable());
  // Of the three calls given this scan, only the one for a remote host needed it.
  EXPECT_EQ(scans, 1);
}

TEST(NetworkInfo, DeviceModelIsTheTrimmedFirstLine) {
  testing::TempDir dir;
  std::ofstream(dir / "named") << "  ThinkPad X1 Carbon \t\nsecond line\n";
  std::ofstream(dir / "blank") << " \n";
  EXPECT_EQ(DeviceModelFrom((dir / "named").string()), "ThinkPad X1 Carbon");
  // A blank first line and a missing file both fall back to "PC", so the caller gets a name to
  // show in either case.
  EXPECT_EQ(DeviceModelFrom((dir / "blank").string()), "PC");
  EXPECT_EQ(DeviceModelFrom((dir / "missing").string()), "PC");
  EXPECT_FALSE(DeviceModel().empty());
}

TEST(NetworkInfo, HostAddressesAreDottedAndDistinct) {
  // The list may be empty on a machine without a network, and the loop then has nothing to check.
  const auto addresses = HostIPv4Addresses();
  std::set<std::string> distinct;
  for (const auto& a : addresses) {
    in_addr parsed{};
    EXPECT_EQ(::inet_pton(AF_INET, a.c_str(), &parsed), 1) << a;
    EXPECT_TRUE(distinct.insert(a).second) << a;
  }
#ifdef __linux__
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(OsVersion().rfind("Linux ", 0), 0u) << OsVersion();
#endif
}

}  // namespace
}  // namespace zintara::platform
