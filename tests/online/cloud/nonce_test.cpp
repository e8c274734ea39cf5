// The Sign in with Apple nonce: characters only from the set, the skip
// rule for large bytes, and the SHA-256 text.

#include "online/cloud/nonce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/log_capture.h"

namespace zintara::online {
namespace {

TEST(Nonce, TheSetHasSixtyFourCharactersWithoutUpperW) {
  // Sixty-four characters let a byte from 0 to 63 serve directly as an index, so each character is
  // equally likely without a modulo.
  EXPECT_EQ(CHAR_SET.size(), 64u);
  EXPECT_EQ(CHAR_SET.find('W'), std::string_view::npos);
  EXPECT_EQ(CHAR_SET[63], '_');
}

TEST(Nonce, SecureNoncesAreThirtyTwoCharactersOfTheSet) {
  const std::string a = GenerateRandomNonce();
  const std::string b = GenerateRandomNonce();
  ASSERT_EQ(a.size(), 32u);
  EXPECT_TRUE(std::all_of(a.begin(), a.end(),
                          [](char c) { return CHAR_SET.find(c) != std::string_view::npos; }));
  // Two equal nonces by chance would be one case in 64^32, so a match here means the source
  // repeats itself.
  EXPECT_NE(a, b);
  EXPECT_EQ(GenerateRandomNonce(0), "");
  EXPECT_EQ(GenerateRandomNonce(-4), "");
}

TEST(Nonce, BytesOfSixtyFourAndMoreAreSkippedAcrossBatches) {
  // Every batch of 16 holds 3 usable bytes: 0, 63 and its batch number.
  int batches = 0;
  const RandomBytes source = [&](std::span<std::uint8_t> out) {
    EXPECT_EQ(out.size(), kNonceBatch);
    std::fill(out.begin(), out.end(), std::uint8_t{64});
    out[1] = 0;
    out[7] = 63;
    out[15] = static_cast<std::uint8_t>(batches);
    out[3] = 255;
    ++batches;
    return true;
  };
  const std::string nonce = GenerateRandomNonce(7, source);
  // Usable bytes are taken in batch order, at positions 1, 7 and 15. Batch 0 gives 0, 63, 0 as
  // "0_0", batch 1 gives 0, 63, 1 as "0_1", and batch 2 supplies only the seventh character, "0";
  // its remaining bytes are dropped.
  EXPECT_EQ(nonce, "0_00_10");
  EXPECT_EQ(batches, 3);
}

TEST(Nonce, AFailingGeneratorGivesNoNonce) {
  testing::LogCapture log;
  // Failure returns the same empty string as a length of zero, so the log line is what tells them
  // apart.
  EXPECT_EQ(GenerateRandomNonce(32, [](std::span<std::uint8_t>) { return false; }), "");
  EXPECT_TRUE(log.contains("secure random generator failed"));
}

TEST(Nonce, HashedNonceIsLowerHexSha256) {
  EXPECT_EQ(GenerateSHA256NonceFromRawNonce("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(GenerateSHA256NonceFromRawNonce(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace zintara::online
