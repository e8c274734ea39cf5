// Where the client secret may be sent.

#include <gtest/gtest.h>

#include "online/secret_transport.h"

namespace zintara::online {
namespace {

// The whole host has to match: one that only begins with a local name, such as
// localhost.example.com, is refused. The scheme may be in either case, but a missing or malformed
// one counts as unsafe.
TEST(SecretTransport, HttpsAnywherePlainHttpOnlyToThisMachine) {
  for (const char* safe :
       {"https://api.example.com", "HTTPS://api.example.com:8443/x", "http://127.0.0.1:8787",
        "http://localhost", "HTTP://[::1]:9", "http://127.8.9.10"}) {
    EXPECT_TRUE(CarriesSecretSafely(safe)) << safe;
  }
  for (const char* unsafe :
       {"http://api.example.com", "http://10.0.0.5:8787", "ftp://127.0.0.1", "", "127.0.0.1:8787",
        "http://127.0.0.1.example.com", "http://localhost.example.com", "https:/x"}) {
    EXPECT_FALSE(CarriesSecretSafely(unsafe)) << unsafe;
  }
}

}  // namespace
}  // namespace zintara::online
