/*
 * Asks the operating system for the host's addresses, model and kernel, and judges whether a
 * request to the service is worth trying. A lookup that fails gives an empty list, a placeholder
 * text or false, not an error. Reachability reads the service's host once, at construction; each
 * query then checks the offline flag, the loopback result and last the interface scan, whose
 * result it caches. The cache is written from a const method without a lock, so calls on one
 * object must not overlap between threads.
 */
#include "platform/network_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>

namespace zintara::platform {
namespace {

constexpr const char* kProductNameFile = "/sys/devices/virtual/dmi/id/product_name";
constexpr std::size_t kMaxModelLength = 128;

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Four decimal parts of 0..255, the first 127.
bool IsLoopbackIPv4(std::string_view host) {
  int parts = 0;
  std::size_t at = 0;
  // The bound includes host.size() so that a trailing dot yields one more, empty part and is
  // refused: "127.0.0.1." fails, as does an empty host.
  while (at <= host.size()) {
    const std::size_t end = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, end - at);
    // At most three digits reach std::stoi below, so it can neither throw nor overflow.
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    const int value = std::stoi(std::string(part));
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    at = end + 1;
  }
  return parts == 4;
}

}  // namespace

std::vector<std::string> HostIPv4Addresses() {
  std::vector<std::string> found;
  char name[HOST_NAME_MAX + 1] = {};
  // The buffer starts zeroed and its last byte is held back, so the name stays terminated even if
  // it is cut short.
  if (::gethostname(name, sizeof(name) - 1) != 0) return found;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not per socket type
  addrinfo* list = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &list) != 0) return found;
  // Frees the list on every way out of the loop and the function.
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(list, &::freeaddrinfo);
  for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
    // Copied into a real sockaddr_in instead of read through a cast pointer; the smaller of the
    // two sizes bounds the copy.
    sockaddr_in address{};
    std::copy_n(reinterpret_cast<const unsigned char*>(a->ai_addr),
                std::min<std::size_t>(a->ai_addrlen, sizeof(address)),
                reinterpret_cast<unsigned char*>(&address));
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text)) == nullptr) continue;
    if (std::find(found.begin(), found.end(), text) == found.end()) found.emplace_back(text);
  }
  return found;
}

std::string DeviceModelFrom(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return "PC";
  // The cut comes before the trim, so leading blanks count towards the 128 characters.
  line = Trim(line.substr(0, kMaxModelLength));
  return line.empty() ? "PC" : line;
}

std::string DeviceModel() {
  return DeviceModelFrom(kProductNameFile);
}

std::string OsVersion() {
  utsname info{};
  if (::uname(&info) != 0) return "unknown";
  return std::string(info.sysname) + " " + info.release;
}

std::string UriHost(std::string_view uri) {
  const auto scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return {};
  std::string_view rest = uri.substr(scheme_end + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // An IPv6 host holds colons of its own, so its brackets mark the end, not the port's colon. From
  // "[::1]:8787" the closing bracket is at 4, and the 3 characters after the opening one are
  // "::1".
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return {};
    return std::string(rest.substr(1, close - 1));
  }
  return std::string(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "::1") return true;
  constexpr std::string_view kLocalhost = "localhost";
  // The sizes must match first, because std::equal reads as many characters of kLocalhost as the
  // host has.
  if (host.size() == kLocalhost.size() &&
      std::equal(host.begin(), host.end(), kLocalhost.begin(),
                 [](char a, char b) { return Lower(a) == b; })) {
    return true;
  }
  return IsLoopbackIPv4(host);
}

bool HasNonLoopbackInterfaceUp() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
    // An interface can be listed without an address, so the pointer is tested before its family is
    // read.
    up = i->ifa_addr != nullptr && (i->ifa_flags & IFF_UP) != 0 &&
         (i->ifa_flags & IFF_LOOPBACK) == 0 &&
         (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
  }
  ::freeifaddrs(list);
  return up;
}

Reachability::Reachability(std::string serviceUri, bool offline)
    : Reachability(std::move(serviceUri), offline, &HasNonLoopbackInterfaceUp) {}

Reachability::Reachability(std::string serviceUri, bool offline, InterfaceScan scan)
    : offline_(offline),
      loopbackService_(IsLoopbackHost(UriHost(serviceUri))),
      scan_(std::move(scan)) {}

bool Reachability::IsReachable() const {
  if (offline_) return false;
  if (loopbackService_) return true;
  // Calling an empty std::function would throw; without a scan the service counts as unreachable.
  if (!scan_) return false;
  const auto now = std::chrono::steady_clock::now();
  // The flag forces the first scan, whatever the clock reads. After a scan at 5.0 s, queries reuse
  // its result, true or false, until 6.0 s, when the next one scans again.
  if (!scanned_ || now - scannedAt_ >= kScanLifetime) {
    lastScan_ = scan_();
    scanned_ = true;
    scannedAt_ = now;
  }
  return lastScan_;
}

}  // namespace zintara::platform
