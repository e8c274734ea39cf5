#pragma once
// Where the client secret may travel: over https to any host, or plain
// http to this machine only (the development server). Anything else would
// carry the secret in the clear, so its requests are refused.

#include <string_view>

namespace zintara::online {

// True for "https://..." and for "http://" to a loopback host (any letter
// case in the scheme).
bool CarriesSecretSafely(std::string_view base);

}  // namespace zintara::online
