#pragma once
// The pausing alerts the shopping promotion raises; the screens map them to
// their alert kinds.

namespace zintara::online {

enum class SmartShopAlert {
  RequestAdvertisingIdentifierAsync_Error,
  WebRequest_Error,
  Availability_SmartShopPromotionItem,
  Expiration_SmartShopPromotionItem,
};

}  // namespace zintara::online
