#pragma once
// Reading what the development server's cloud routes answer, and the
// session file kept between runs. Both come from outside the program (the
// network, a file anyone may edit), so every reader gives a value or none
// and never throws.

#include <optional>
#include <string_view>

#include "online/cloud/cloud_backend.h"

namespace zintara::online {

struct CloudSession {
  CloudUser user;
  std::string token;
};

// {"uid","session","providers":[...]}: from a sign-in or session answer or
// the session file. None unless the uid is 1 to 128 letters, digits, '-'
// or '_', the session is a non-empty text and the providers a list (its
// non-text items are skipped).
std::optional<CloudSession> ReadCloudSession(std::string_view text);

// The remote-config answer: an object of texts (the server sends every
// value as one). None for anything else, so a broken answer is a failed
// fetch and does not fill the cache.
std::optional<RemoteValues> ReadRemoteValues(std::string_view text);

}  // namespace zintara::online
