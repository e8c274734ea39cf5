/*
 * Checks the conversion between backend records and JSON text without any network. Encoding is
 * compared as exact text, dates are tested for their one accepted form, and the decoders are fed
 * good, bad and empty bodies. A decoder's result has three outcomes the callers must tell apart: a
 * record, no record with an error text, and no record without one. The bad bodies run through one
 * table, for which the decoders are wrapped to a common signature.
 */
#include "online/backend_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>

namespace zintara::online {
namespace {

using namespace std::chrono;

// Takes year, month, day, while the text form puts the month first, so mind the order when
// comparing the two.
LocalDateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(BackendRecords, RequestsAreCompactWithTheirKeysInOrder) {
  const NewBackUpData backup{1234, At(2024, 3, 9, 7, 5, 1)};
  struct Case {
    const char* what;
    std::string encoded, expected;
  };
  // Empty fields are written as "" and not left out, and quotes inside a device name are escaped.
  // The last case shows that a default backup holds zero and the earliest date.
  const Case cases[] = {
      {"check", Encode(CheckNewDBUser_Request{"pkg", "uid"}), R"({"package":"pkg","token":"uid"})"},
      {"get", Encode(GetUserBackUpData_Request{"pkg", ""}), R"({"package":"pkg","token":""})"},
      {"set", Encode(SetUserBackUpData_Request{"pkg", "uid", backup}),
       R"({"package":"pkg","token":"uid","user_data":{"BestScore":1234,)"
       R"("LastBackupDate":"03/09/2024 07:05:01"}})"},
      {"ranking", Encode(RankingScore_Request{"uid", "pkg", -7, "Android", "1.2.3"}),
       R"({"token":"uid","package":"pkg","score":-7,"RunTimePlatform":"Android",)"
       R"("appVersion":"1.2.3"})"},
      {"push token", Encode(UserFCMToken_Request{"uid", "pkg", "fcm:1"}),
       R"({"token":"uid","package":"pkg","push_token":"fcm:1"})"},
      {"notice",
       Encode(Notice_Request{"", "pkg", "IPhonePlayer", "2.0", "ko", "", "iPhone \"15\"",
                             "10.0.0.2", "iOS 17"}),
       R"({"token":"","package":"pkg","RuntimePlatform":"IPhonePlayer","appVersion":"2.0",)"
       R"("lang":"ko","adid":"","device":"iPhone \"15\"","ip":"10.0.0.2","osVersion":"iOS 17"})"},
      {"backup", Encode(NewBackUpData{}),
       R"({"BestScore":0,"LastBackupDate":"01/01/0001 00:00:00"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encoded, c.expected) << c.what;
}

TEST(BackendRecords, TextThatIsNotUtf8IsReplacedNotThrown) {
  // The literal is split because a hex escape takes as many hex digits as follow: "\xffb" would be
  // read as one oversized character.
  const std::string encoded = Encode(CheckNewDBUser_Request{"pkg",
                                                            "a\xff"
                                                            "b"});
  // The lone 0xFF byte becomes the three bytes EF BF BD, the UTF-8 form of the replacement
  // character U+FFFD. The text around it is kept.
  EXPECT_EQ(encoded,
            "{\"package\":\"pkg\",\"token\":\"a\xEF\xBF\xBD"
            "b\"}");
}

TEST(BackendDates, InvariantFormRoundTrips) {
  EXPECT_EQ(FormatInvariant(MinLocalDateTime()), "01/01/0001 00:00:00");
  EXPECT_EQ(ParseInvariant("01/01/0001 00:00:00"), MinLocalDateTime());
  // Covers a leap day, the last second of the year 9999 and the epoch's own day, so neither end of
  // the range may be lost on the way back.
  for (const auto t : {At(2024, 12, 31, 23, 59, 58), At(2024, 2, 29, 0, 0, 0),
                       At(9999, 12, 31, 23, 59, 59), At(1970, 1, 1, 12, 0, 0)}) {
    const std::string text = FormatInvariant(t);
    EXPECT_EQ(ParseInvariant(text), t) << text;
  }
  EXPECT_EQ(FormatInvariant(At(2024, 12, 31, 23, 59, 58)), "12/31/2024 23:59:58");
}

TEST(BackendDates, OnlyTheExactFormParses) {
  // Fields need their leading zeros, the date must exist (no 30 February, month 13 or year 0), and
  // 24:00 and second 60 are refused. Other separators, a trailing zone and stray bytes fail as
  // well, since the whole text has to match.
  for (const char* bad :
       {"", "1/1/2024 00:00:00", "01/01/2024 0:00:00", "02/30/2024 00:00:00", "13/01/2024 00:00:00",
        "00/10/2024 00:00:00", "01/01/0000 00:00:00", "01/01/2024 24:00:00", "01/01/2024 00:60:00",
        "01/01/2024 00:00:60", "01-01-2024 00:00:00", "01/01/2024T00:00:00", "01/01/2024 00:00:00Z",
        "2024-01-01T00:00:00+09:00", "ab/cd/efgh ij:kl:mn", "01/01/2024 00:00:0\xff"}) {
    EXPECT_FALSE(ParseInvariant(bad).has_value()) << bad;
  }
}

TEST(BackendDates, LocalTimeFollowsTheDeviceZone) {
  const char* old = std::getenv("TZ");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("TZ", "KST-9", 1);
  ::tzset();
  // In a POSIX zone string the sign is reversed, so "KST-9" lies nine hours ahead of UTC. 20:00 on
  // 31 December plus nine hours is 05:00 on 1 January, which also carries the day, month and year
  // over.
  const auto moment = sys_days{year{2023} / December / 31} + hours{20};
  const std::string local = FormatInvariant(ToLocal(moment));
  // The zone belongs to the whole process, so it is put back before the check. A variable that was
  // not set is removed again, since an empty one would not be the same.
  if (saved) {
    ::setenv("TZ", saved->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  EXPECT_EQ(local, "01/01/2024 05:00:00");
}

TEST(BackendDecoders, ReadGoodAnswers) {
  // Keys the record does not know are skipped, whatever their type.
  const auto check = DecodeCheckNewDBUser(R"({"result":true,"data":false,"extra":[1,2]})");
  ASSERT_TRUE(check.record) << check.error;
  EXPECT_TRUE(check.record->result);
  EXPECT_FALSE(check.record->data);

  // The score is the smallest 32-bit value and must pass; one less is refused in the table of bad
  // answers. A null message is accepted.
  const auto get = DecodeGetUserBackUpData(
      R"({"result":true,"data":{"BestScore":-2147483648,"LastBackupDate":"07/04/2022 13:14:15"},)"
      R"("message":null})");
  ASSERT_TRUE(get.record) << get.error;
  ASSERT_TRUE(get.record->data.has_value());
  EXPECT_EQ(get.record->data->BestScore, -2147483648);
  EXPECT_EQ(get.record->data->LastBackupDate, At(2022, 7, 4, 13, 14, 15));

  // Null data is a valid answer meaning there is no backup. Leaving the key out is an error, as
  // the bad answers show.
  const auto none = DecodeGetUserBackUpData(R"({"result":true,"data":null})");
  ASSERT_TRUE(none.record) << none.error;
  EXPECT_FALSE(none.record->data.has_value());

  // A null link reads as empty text. Margins may be whole numbers, fractions or in exponent form:
  // 1e-2 is 0.01.
  const auto notice = DecodeNotice(
      R"({"reason":"success","force":true,"popup":[{"id":3,"url":"http://n/3","link":null,)"
      R"("popupType":"square","left":0,"top":0.25,"right":0.1,"bottom":1e-2}]})");
  ASSERT_TRUE(notice.record) << notice.error;
  EXPECT_EQ(notice.record->reason, "success");
  EXPECT_TRUE(notice.record->force);
  ASSERT_EQ(notice.record->popup.size(), 1u);
  const auto& item = notice.record->popup[0];
  EXPECT_EQ(item.id, 3);
  EXPECT_EQ(item.url, "http://n/3");
  EXPECT_EQ(item.link, "");
  EXPECT_EQ(item.popupType, "square");
  EXPECT_DOUBLE_EQ(item.top, 0.25);
  EXPECT_DOUBLE_EQ(item.bottom, 0.01);

  // Both the outer data and the user data inside it are optional, so each is checked before it is
  // read.
  const auto old = DecodeOldBackUpData(
      R"({"result":"success","code":200,"message":"","data":{"token":"u","user_data":)"
      R"({"BestScore":77,"ProviderId":"google.com","LastBackupDate":"11/30/2020 08:00:00",)"
      R"("Coins":5}}})");
  ASSERT_TRUE(old.record) << old.error;
  ASSERT_TRUE(old.record->data && old.record->data->user_data);
  EXPECT_EQ(old.record->data->user_data->BestScore, 77);
  EXPECT_EQ(old.record->data->user_data->ProviderId, "google.com");
  EXPECT_EQ(old.record->data->user_data->LastBackupDate, At(2020, 11, 30, 8, 0, 0));

  // A null reason reads as empty, while a missing one is refused for the score.
  const auto ranking = DecodeRankingScore(R"({"reason":null})");
  ASSERT_TRUE(ranking.record) << ranking.error;
  EXPECT_EQ(ranking.record->reason, "");
  // A missing reason passes here, though one of the wrong type is still refused.
  EXPECT_TRUE(DecodeUserFCMToken("{}").record.has_value());  // its reason is never read
}

TEST(BackendDecoders, SetResultIsReadAsTextThenAsABoolean) {
  struct Case {
    const char* body;
    std::optional<bool> result;
  };
  // A JSON boolean or the words true and false in any letter case are accepted. A number, null,
  // another word or a leading space is not, and none of them falls back to false.
  const Case cases[] = {
      {R"({"result":true})", true},       {R"({"result":false})", false},
      {R"({"result":"true"})", true},     {R"({"result":"TRUE"})", true},
      {R"({"result":"False"})", false},   {R"({"result":"yes"})", std::nullopt},
      {R"({"result":1})", std::nullopt},  {R"({"result":null})", std::nullopt},
      {R"({"data":true})", std::nullopt}, {R"({"result":" true"})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto d = DecodeSetUserBackUpData(c.body);
    // Fatal, so the record is not read below when the decoder unexpectedly gave none.
    ASSERT_EQ(d.record.has_value(), c.result.has_value()) << c.body;
    if (c.result) {
      EXPECT_EQ(d.record->result, *c.result) << c.body;
    } else {
      EXPECT_FALSE(d.error.empty()) << c.body;
    }
  }
}

// What a decoder gave, without its record type.
struct Outcome {
  bool record;
  std::string error;
};
template <typename T>
Outcome Of(const Decoded<T>& d) {
  return {d.record.has_value(), d.error};
}
using Decoder = std::function<Outcome(std::string_view)>;
// Wrapped to one signature, since the decoders return different record types and the tables below
// mix them.
const Decoder kCheck = [](std::string_view b) { return Of(DecodeCheckNewDBUser(b)); };
const Decoder kGet = [](std::string_view b) { return Of(DecodeGetUserBackUpData(b)); };
const Decoder kSet = [](std::string_view b) { return Of(DecodeSetUserBackUpData(b)); };
const Decoder kRanking = [](std::string_view b) { return Of(DecodeRankingScore(b)); };
const Decoder kToken = [](std::string_view b) { return Of(DecodeUserFCMToken(b)); };
const Decoder kNotice = [](std::string_view b) { return Of(DecodeNotice(b)); };
const Decoder kOld = [](std::string_view b) { return Of(DecodeOldBackUpData(b)); };

TEST(BackendDecoders, BadAnswersGiveNoRecordAndAReason) {
  // 100000 nested brackets must end in an ordinary error. A parser that recursed once per level
  // without a limit could run out of stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The fields of a valid popup item except its id, so a case can put its own id in front and have
  // only that be wrong.
  const std::string item = R"("url":"u","link":"l","popupType":"square","left":0,"top":0,)"
                           R"("right":0,"bottom":0)";
  struct Case {
    const char* what;
    // Refers to the decoders above, which outlive the table, so nothing is copied.
    const Decoder& decode;
    std::string body;
  };
  // The numbers sit just past their limits: 2147483648 and -2147483649 are one step outside 32
  // bits, and 18446744073709551616 is 2^64. The popup id 4294967296 is 2^32, which would turn into
  // 0 if it were cut to 32 bits. 1e999 is too large for a double. Keys are case-sensitive, so
  // "Reason" does not stand in for "reason", and a result nested under data is not found.
  const Case cases[] = {
      {"not JSON", kCheck, "<html>502 Bad Gateway</html>"},
      {"cut short", kCheck, R"({"result":true,"data":tr)"},
      {"bad UTF-8", kRanking, "{\"reason\":\"\xff\"}"},
      {"two values", kRanking, R"({"reason":"success"} {})"},
      {"array, not object", kCheck, R"([{"result":true,"data":true}])"},
      {"string, not object", kRanking, R"("success")"},
      {"deeply nested", kNotice, deep},
      {"result as text", kCheck, R"({"result":"true","data":true})"},
      {"data missing", kCheck, R"({"result":true})"},
      {"message not text", kCheck, R"({"result":true,"data":true,"message":5})"},
      {"get data missing", kGet, R"({"result":true})"},
      {"get data an array", kGet, R"({"result":true,"data":[]})"},
      {"best score as text", kGet,
       R"({"result":true,"data":{"BestScore":"5","LastBackupDate":"01/01/2020 00:00:00"}})"},
      {"best score fraction", kGet,
       R"({"result":true,"data":{"BestScore":5.5,"LastBackupDate":"01/01/2020 00:00:00"}})"},
      {"best score over 32 bits", kGet,
       R"({"result":true,"data":{"BestScore":2147483648,"LastBackupDate":"01/01/2020 00:00:00"}})"},
      {"best score under 32 bits", kGet,
       R"({"result":true,"data":{"BestScore":-2147483649,"LastBackupDate":"01/01/2020 00:00:00"}})"},
      {"best score over 64 bits", kGet,
       R"({"result":true,"data":{"BestScore":18446744073709551616,)"
       R"("LastBackupDate":"01/01/2020 00:00:00"}})"},
      {"date missing", kGet, R"({"result":true,"data":{"BestScore":1}})"},
      {"date in another form", kGet,
       R"({"result":true,"data":{"BestScore":1,"LastBackupDate":"2020-01-01T00:00:00"}})"},
      {"set result missing", kSet, R"({"data":{"result":true}})"},
      {"set result unreadable", kSet, R"({"result":"ok"})"},
      {"reason missing", kRanking, R"({"Reason":"success"})"},
      {"reason a number", kRanking, R"({"reason":1})"},
      {"token reason a list", kToken, R"({"reason":[]})"},
      {"force missing", kNotice, R"({"reason":"popup","popup":[]})"},
      {"force as text", kNotice, R"({"reason":"popup","force":"false","popup":[]})"},
      {"popup an object", kNotice, R"({"reason":"popup","force":false,"popup":{}})"},
      {"popup item a number", kNotice, R"({"reason":"popup","force":false,"popup":[1]})"},
      {"popup id over 32 bits", kNotice,
       R"({"reason":"popup","force":false,"popup":[{"id":4294967296,)" + item + "}]}"},
      {"popup margin as text", kNotice,
       R"({"reason":"popup","force":false,"popup":[{"id":1,"url":"u","link":"l",)"
       R"("popupType":"square","left":"0","top":0,"right":0,"bottom":0}]})"},
      {"popup margin infinite", kNotice,
       R"({"reason":"popup","force":false,"popup":[{"id":1,"url":"u","link":"l",)"
       R"("popupType":"square","left":1e999,"top":0,"right":0,"bottom":0}]})"},
      {"popup url missing", kNotice,
       R"({"reason":"popup","force":false,"popup":[{"id":1,"link":"l","popupType":"x",)"
       R"("left":0,"top":0,"right":0,"bottom":0}]})"},
      {"old code as text", kOld, R"({"result":"success","code":"200","message":"","data":null})"},
      {"old data missing", kOld, R"({"result":"success","code":200,"message":""})"},
      {"old user data a list", kOld,
       R"({"result":"success","code":200,"message":"","data":{"token":"u","user_data":[]}})"},
      {"old date unreadable", kOld,
       R"({"result":"success","code":200,"message":"","data":{"token":"u","user_data":)"
       R"({"BestScore":1,"ProviderId":"p","LastBackupDate":"yesterday"}}})"},
  };
  for (const auto& c : cases) {
    const Outcome o = c.decode(c.body);
    EXPECT_FALSE(o.record) << c.what;
    // A bad body must explain itself: an empty error is kept for an empty body, as the last test
    // shows.
    EXPECT_FALSE(o.error.empty()) << c.what;
  }
}

TEST(BackendDecoders, ErrorsSayWhatIsWrong) {
  // Builds a valid notice plus one unknown key holding that many nested arrays, so the depth is
  // the only thing that can be refused.
  const auto nested = [](int depth) {
    return R"({"reason":"x","force":false,"popup":[],"extra":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
  };
  // Eight levels pass and a hundred are refused, even under a key the record ignores. The limit
  // lies somewhere in between.
  EXPECT_TRUE(DecodeNotice(nested(8)).record.has_value());
  EXPECT_NE(DecodeNotice(nested(100)).error.find("nested too deeply"), std::string::npos);
  // The error gives the path to the field, with the index for a list item. 1.5 fails because an id
  // must be a whole number.
  EXPECT_NE(DecodeNotice(R"({"reason":"popup","force":false,"popup":[{"id":1.5}]})")
                .error.find("popup[0].id"),
            std::string::npos);
  EXPECT_NE(DecodeGetUserBackUpData(R"({"result":true,"data":{"BestScore":1}})")
                .error.find("data.LastBackupDate"),
            std::string::npos);
}

TEST(BackendDecoders, EmptyBodyIsNoRecordWithoutError) {
  // Goes through pointers to avoid copying the decoders. A decoder added above has to be listed
  // here as well.
  for (const Decoder* d : {&kCheck, &kGet, &kSet, &kRanking, &kToken, &kNotice, &kOld}) {
    // A body of nothing but white space counts as empty and does not become a parse error.
    for (const char* body : {"", " \r\n"}) {
      const Outcome o = (*d)(body);
      EXPECT_FALSE(o.record);
      EXPECT_EQ(o.error, "");
    }
  }
}

}  // namespace
}  // namespace zintara::online
