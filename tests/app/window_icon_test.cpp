// The icon built into the program is the 128 × 128 PNG of the desktop icons
// and decodes as one: a broken embedding would leave the window without it.

#include "app/window_icon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace zintara {
namespace {

TEST(WindowIcon, IsTheDesktopIconAsAPicture) {
  const std::string_view png = WindowIconPng();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* icon = IMG_Load_RW(bytes, 1);
  ASSERT_NE(icon, nullptr) << IMG_GetError();
  EXPECT_EQ(icon->w, 128);
  EXPECT_EQ(icon->h, 128);
  SDL_FreeSurface(icon);
}

}  // namespace
}  // namespace zintara
