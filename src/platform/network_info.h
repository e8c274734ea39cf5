#pragma once
// What the device tells about itself and its network: its own IPv4
// addresses, model and operating system for the notice request, and
// whether the backend can be reached at all.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zintara::platform {

// The addresses the host name resolves to (IPv4 only, dotted, in the
// resolver's order without repeats); empty when the lookup fails.
std::vector<std::string> HostIPv4Addresses();

// The machine's model name ("PC" when the firmware does not say).
std::string DeviceModel();
// The first line of `file` trimmed, or "PC" when it is missing or blank.
std::string DeviceModelFrom(const std::string& file);

// Kernel name and release, e.g. "Linux 6.1.0-18-amd64".
std::string OsVersion();

// The host of an absolute URI ("http://user@[::1]:8787/x" -> "::1"); empty
// when there is none.
std::string UriHost(std::string_view uri);
// 127.x.x.x, "localhost" (any letter case) or "::1".
bool IsLoopbackHost(std::string_view host);

// Whether a request to the service has a chance: never when the game runs
// offline; otherwise when a network interface other than loopback is up
// with an address, or the service itself is on this machine.
class Reachability {
 public:
  // True when an interface other than loopback is up with an address.
  using InterfaceScan = std::function<bool()>;

  Reachability(std::string serviceUri, bool offline);
  // With its own scan (tests).
  Reachability(std::string serviceUri, bool offline, InterfaceScan scan);

  // Cheap enough to ask every frame: the interface scan is kept ~1 s.
  bool IsReachable() const;

 private:
  static constexpr std::chrono::milliseconds kScanLifetime{1000};

  bool offline_;
  bool loopbackService_;
  InterfaceScan scan_;
  mutable bool scanned_ = false;
  mutable bool lastScan_ = false;
  mutable std::chrono::steady_clock::time_point scannedAt_{};
};

// The scan Reachability uses by default (getifaddrs).
bool HasNonLoopbackInterfaceUp();

}  // namespace zintara::platform
