// Feeds arbitrary bytes to the readers of the cloud routes' answers and of
// the stored session file: a session read from them always has a uid in
// its form and a session text, and writing it back reads the same.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz_lines.h"
#include "online/cloud/cloud_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zintara::online;
  const std::string_view text = zintara::fuzz::AsText(data, size);
  if (const auto session = ReadCloudSession(text)) {
    if (session->user.uid.empty() || session->user.uid.size() > 128 || session->token.empty())
      std::abort();
    // As the session file is written.
    const nlohmann::json doc = {{"uid", session->user.uid},
                                {"session", session->token},
                                {"providers", session->user.providerIds}};
    const auto again =
        ReadCloudSession(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!again || again->user.uid != session->user.uid) std::abort();
  }
  (void)ReadRemoteValues(text);
  return 0;
}
