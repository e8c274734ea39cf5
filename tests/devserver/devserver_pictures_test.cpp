// The catalogue's banners: drawn by the server, listed by the example remote
// configuration with "{server}" standing for the server's own address.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <set>
#include <string>

#include "devserver/banner_pictures.h"
#include "support/dev_server_fixture.h"

namespace zintara::devserver::testing {
namespace {

using zintara::testing::TempDir;

// Reads four bytes, most significant first, as PNG stores its numbers: 00 00 01 02 gives 258.
// Where char is signed, a byte such as 0x89 would widen to a negative number and spoil the upper
// bits, hence the cast to unsigned char first. The caller makes sure that four bytes are there.
std::uint32_t be32(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// The PNG's pixels (one IDAT chunk, no filters), or empty when it is not one.
std::string Pixels(const std::string& png) {
  // 33 bytes are the 8-byte signature and the 25-byte header chunk, so the fixed offsets read
  // below lie within the string.
  if (png.rfind("\x89PNG\r\n\x1a\n", 0) != 0 || png.size() < 33) return {};
  const std::uint32_t w = be32(png, 16), h = be32(png, 20);
  // Byte 24 is the bit depth and byte 25 the colour type; 8 and 6 mean RGBA with one byte per
  // channel.
  if (w != kBannerWidth || h != kBannerHeight || png[24] != 8 || png[25] != 6) return {};
  const std::size_t idat = png.find("IDAT");
  if (idat == std::string::npos) return {};
  // A chunk's length stands in the four bytes before its type, and its data begins four bytes
  // after the start of the type.
  const std::uint32_t length = be32(png, idat - 4);
  // Each row is one filter byte followed by four bytes per pixel.
  uLongf raw_size = (w * 4 + 1) * h;
  std::string raw(raw_size, '\0');
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size,
                 reinterpret_cast<const Bytef*>(png.data() + idat + 4), length) != Z_OK)
    return {};
  return raw;
}

TEST(DevServerPictures, EveryBannerIsAPngOfItsOwn) {
  std::set<std::string> seen;
  for (const std::string& game : banner_games()) {
    for (const char* lang : {"ko", "en"}) {
      const auto png = banner_png(game, lang);
      ASSERT_TRUE(png) << game << lang;
      const std::string pixels = Pixels(*png);
      ASSERT_FALSE(pixels.empty())
          << game << lang << ": not a " << kBannerWidth << "x" << kBannerHeight << " RGBA PNG";
      // The corners are cut round; the middle is drawn.
      EXPECT_EQ(pixels[1 + 3], 0) << game;
      // Skips half of the rows, then the row's filter byte, then 300 pixels of four bytes; adding
      // 3 below gives that pixel's alpha.
      const std::size_t middle = (kBannerHeight / 2) * (kBannerWidth * 4 + 1) + 1 + 300 * 4;
      EXPECT_EQ(static_cast<unsigned char>(pixels[middle + 3]), 255) << game;
      seen.insert(pixels);
    }
  }
  // The set drops equal pictures, so its size reaches two per game only if no two banners match,
  // the two languages of one game included.
  EXPECT_EQ(seen.size(), banner_games().size() * 2) << "two banners look the same";
  EXPECT_FALSE(banner_png("nosuchgame", "en"));
  EXPECT_FALSE(banner_png(banner_games().front(), "de"));
}

TEST(DevServerPictures, TheExampleListNamesPicturesThisServerServes) {
  TempDir dir;
  RunningServer server(dir, [](DevServerOptions& o) {
    o.remote_config_file =
        std::filesystem::path(ZINTARA_DEVSERVER_DIR) / "remote-config.example.json";
  });
  const auto remote = server.get("/cloud/v1/remoteconfig");
  ASSERT_EQ(remote.status, 200);
  // The list arrives as JSON text inside a JSON string and needs a second parse. With exceptions
  // turned off, bad text gives a value that is no array, which the next check reports.
  const json list = json::parse(remote.parsed()["MoreGames"].get<std::string>(), nullptr, false);
  ASSERT_TRUE(list.is_array());
  ASSERT_GE(list.size(), 3u);
  // The port is known only once the server runs, so the expected address is put together here.
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  for (const json& entry : list) {
    for (const char* key : {"Ko_ImageUrl", "En_ImageUrl"}) {
      const std::string url = entry[key].get<std::string>();
      ASSERT_EQ(url.rfind(base + "/", 0), 0u) << url;
      // Pictures are public: no secret.
      const auto picture = server.get(url.substr(base.size()), nullptr);
      EXPECT_EQ(picture.status, 200) << url;
      EXPECT_FALSE(Pixels(picture.body).empty()) << url;
    }
  }
  // An unknown game, an unknown language, a path with dots and a name in capitals are all answered
  // with 404.
  for (const char* missing : {"/more-games/nosuchgame_en.png", "/more-games/orbit_de.png",
                              "/more-games/../orbit_en.png", "/more-games/ORBIT_en.png"})
    EXPECT_EQ(server.get(missing, nullptr).status, 404) << missing;
}

}  // namespace
}  // namespace zintara::devserver::testing
