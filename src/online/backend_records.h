#pragma once
// The request and response records the backend service speaks, with their
// JSON forms. Requests are written with exactly their keys, in their order;
// responses are read by key. A date-time travels as local wall-clock time in
// the invariant form "MM/dd/yyyy HH:mm:ss" (no zone).
//
// Decoders never throw: a body that is not JSON, or whose keys have the
// wrong types, gives no record and an error text for the log. An empty body
// (or only blanks) gives no record and no error text.
//
// Every key of a response is required except those nobody reads ("message",
// the token answer's "reason"). Null reads as an empty text, an absent
// nested record or an empty list; booleans and numbers must be of their
// JSON type, integers within 32 bits. Unknown keys are tolerated, so the
// service can grow its answers. Deeper nesting than any record has is
// refused while it is read.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintara::online {

// Wall-clock time as the device shows it; exact across the wire.
using LocalDateTime = std::chrono::local_seconds;
// Year 1, January 1st, midnight: a backup that never happened.
LocalDateTime MinLocalDateTime();
// The device's local wall-clock time of a moment.
LocalDateTime ToLocal(std::chrono::sys_seconds moment);
// "MM/dd/yyyy HH:mm:ss".
std::string FormatInvariant(LocalDateTime t);
std::optional<LocalDateTime> ParseInvariant(std::string_view text);

// What a decoder gives: the record, or none with the reason (empty for an
// empty body).
template <typename T>
struct Decoded {
  std::optional<T> record;
  std::string error;
};

struct CheckNewDBUser_Request {
  std::string package, token;
};
struct CheckNewDBUser_Response {
  bool result = false;
  bool data = false;
  std::string message;
};

struct NewBackUpData {
  int BestScore = 0;
  LocalDateTime LastBackupDate = MinLocalDateTime();
};

struct GetUserBackUpData_Request {
  std::string package, token;
};
struct GetUserBackUpData_Response {
  bool result = false;
  std::optional<NewBackUpData> data;  // none: no backup yet
  std::string message;
};

struct SetUserBackUpData_Request {
  std::string package, token;
  NewBackUpData user_data;
};
struct SetUserBackUpData_Response {
  bool result = false;  // the top-level "result" read as text, parsed as a boolean
};

struct RankingScore_Request {
  std::string token, package;
  int score = 0;
  std::string RunTimePlatform, appVersion;
};
struct RankingScore_Response {
  std::string reason;
};

struct UserFCMToken_Request {
  std::string token, package, push_token;
};
struct UserFCMToken_Response {
  std::string reason;
};

struct Notice_Request {
  std::string token, package, RuntimePlatform, appVersion, lang, adid, device, ip, osVersion;
};
struct Notice_Response_Item {
  int id = 0;
  std::string url, link, popupType;
  double left = 0, top = 0, right = 0, bottom = 0;
};
struct Notice_Response {
  std::string reason;
  bool force = false;
  std::vector<Notice_Response_Item> popup;
};

// The older service's record, read only by the migration.
struct BackupUserData {
  int BestScore = 0;
  std::string ProviderId;
  LocalDateTime LastBackupDate = MinLocalDateTime();
};
struct BackUpData {
  std::string token;
  std::optional<BackupUserData> user_data;
};
struct ResponseAppServiceBackUpData {
  std::string result;
  int code = 0;
  std::string message;
  std::optional<BackUpData> data;
};

// Compact JSON, keys in declaration order; an absent text is null.
std::string Encode(const CheckNewDBUser_Request& r);
std::string Encode(const GetUserBackUpData_Request& r);
std::string Encode(const SetUserBackUpData_Request& r);
std::string Encode(const RankingScore_Request& r);
std::string Encode(const UserFCMToken_Request& r);
std::string Encode(const Notice_Request& r);
std::string Encode(const NewBackUpData& r);

Decoded<CheckNewDBUser_Response> DecodeCheckNewDBUser(std::string_view body);
Decoded<GetUserBackUpData_Response> DecodeGetUserBackUpData(std::string_view body);
Decoded<SetUserBackUpData_Response> DecodeSetUserBackUpData(std::string_view body);
Decoded<RankingScore_Response> DecodeRankingScore(std::string_view body);
Decoded<UserFCMToken_Response> DecodeUserFCMToken(std::string_view body);
Decoded<Notice_Response> DecodeNotice(std::string_view body);
Decoded<ResponseAppServiceBackUpData> DecodeOldBackUpData(std::string_view body);

}  // namespace zintara::online
