/*
 * Tests the encoding of save records to CBOR bytes and back. Good records must survive a round
 * trip exactly, and the layout is pinned by reading the bytes with the JSON library alone. Damaged
 * input is made by decoding a good record to JSON, changing one thing and encoding it again;
 * decode_record must answer with RecordError and not with a half-filled record. A few departures
 * are tolerated on purpose: unknown fields, a whole number for a float, one optional flag and a
 * date text that does not parse.
 */
#include "data/record_codec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "support/log_capture.h"

namespace zintara {
namespace {

using nlohmann::json;

// Builds a status whose floats have no short decimal form, so lost precision would show up in a
// round trip.
std::shared_ptr<GameStatus> full_status(int bricks, int pickups) {
  auto s = std::make_shared<GameStatus>();
  s->_ballCount = 137;
  s->_ballPositionX = -6.123457f;
  s->_ballPositionY = 0.35999998f;
  s->_shootStarted = true;
  s->_shootAngle = 12.345678f;
  s->_currentTurn = 140;
  s->_currentScore = 139;
  for (int i = 0; i < bricks; ++i) {
    // Walks the columns 0 to 5 and then the rows 1 to 8, so cells repeat only after 48 bricks. For
    // i = 39 this gives column 3, row 1 + 6 = 7 and a last value of 1 + 39 * 37 = 1444.
    s->_brickData_List->push_back(
        std::make_shared<BrickData>(BrickData{i % 6, 1 + (i / 6) % 8, 1 + i * 37}));
  }
  for (int i = 0; i < pickups; ++i) {
    // The second coordinate falls from 8, so pickups must stay at 9 or fewer: a tenth would get
    // -1, which the decoder refuses.
    s->_pickUpData_List->push_back(std::make_shared<PickUpData>(PickUpData{(i * 5) % 6, 8 - i}));
  }
  return s;
}

TEST(RecordCodec, AGameStatusWith40BricksAnd5PickUpsRoundTrips) {
  SaveData_GameStatus r;
  r._status = full_status(40, 5);
  auto back = decode_record<SaveData_GameStatus>(encode_record(r));
  ASSERT_TRUE(back._status);
  // Compares the pointed-to statuses, since the decoded one is a different object.
  EXPECT_TRUE(*back._status == *r._status);
  EXPECT_EQ(back._status->_brickData_List->size(), 40u);
  EXPECT_EQ(back._status->_pickUpData_List->size(), 5u);
  EXPECT_EQ(back._status->_ballPositionY, 0.35999998f);
}

TEST(RecordCodec, EveryRecordRoundTrips) {
  SaveData_Progress p;
  p._score_Best = 357;
  EXPECT_EQ(decode_record<SaveData_Progress>(encode_record(p))._score_Best, 357);

  SaveData_Setting s;
  s._tutorialPlayed = true;
  s._onSound = false;
  s._showRequestRating = false;
  s._showContactPoint = false;
  s._showContactPoint_Selected = true;
  s._onDarkMode = true;
  auto s2 = decode_record<SaveData_Setting>(encode_record(s));
  EXPECT_EQ(std::tie(s2._tutorialPlayed, s2._onSound, s2._showRequestRating, s2._showContactPoint,
                     s2._showContactPoint_Selected, s2._onDarkMode),
            std::make_tuple(true, false, false, false, true, true));

  SaveData_PromoCondition c;
  c._playCount = 21;
  c._isRated = true;
  c._isFacebookVisited = true;
  c._expiredTime_RequestRate = platform::DateTime{std::chrono::seconds{1700000000}};
  c._expiredTime_RequestFacebookVisit = platform::DateTime{std::chrono::seconds{1800000000}};
  auto c2 = decode_record<SaveData_PromoCondition>(encode_record(c));
  EXPECT_EQ(c2._playCount, 21);
  EXPECT_TRUE(c2._isRated && c2._isFacebookVisited);
  EXPECT_EQ(c2._expiredTime_RequestRate, c._expiredTime_RequestRate);
  EXPECT_EQ(c2._expiredTime_RequestFacebookVisit, c._expiredTime_RequestFacebookVisit);

  SaveData_GameStatus none;
  // A record without a status is valid and must come back without one, not as an empty status.
  EXPECT_FALSE(decode_record<SaveData_GameStatus>(encode_record(none))._status);

  SaveData_AC ac;
  ac._elapsedTime = 1234.5f;
  EXPECT_EQ(decode_record<SaveData_AC>(encode_record(ac))._elapsedTime, 1234.5f);
}

TEST(RecordCodec, TheBytesNameTheClassAndTheFields) {
  SaveData_GameStatus r;
  r._status = full_status(1, 1);
  // Decoding with the library and not with decode_record pins the layout itself. A round trip
  // alone would still pass if encoder and decoder changed together. Each object is a "class" name
  // beside a "fields" map, also inside lists.
  const json j = json::from_cbor(encode_record(r));
  EXPECT_EQ(j["class"], "SaveData_GameStatus");
  const json& status = j["fields"]["_status"];
  EXPECT_EQ(status["class"], "GameStatus");
  EXPECT_EQ(status["fields"]["_brickData_List"][0]["class"], "BrickData");
  EXPECT_EQ(status["fields"]["_pickUpData_List"][0]["fields"]["_locationY"], 8);
}

std::vector<std::uint8_t> cbor_of(const json& j) {
  return json::to_cbor(j);
}

json progress_json() {
  return json::from_cbor(encode_record(SaveData_Progress{{}, 5}));
}

// Two bricks and one pickup, so index 0 exists in both lists for the cases that change an entry.
json status_json() {
  SaveData_GameStatus r;
  r._status = full_status(2, 1);
  return json::from_cbor(encode_record(r));
}

TEST(RecordCodec, RefusesWhatIsNotTheRecord) {
  const auto good = encode_record(SaveData_Progress{{}, 5});
  std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases;
  cases.push_back({"empty", {}});
  // Tries each proper prefix of a good record, from one byte up to one byte short.
  for (std::size_t n = 1; n < good.size(); ++n) {
    cases.push_back({"truncated", {good.begin(), good.begin() + static_cast<long>(n)}});
  }
  cases.push_back({"trailing bytes", [&] {
                     auto b = good;
                     // A zero byte is a complete CBOR item, the integer 0, so the decoder has to
                     // insist that the input ends with the record.
                     b.push_back(0);
                     return b;
                   }()});
  cases.push_back({"wrong class", encode_record(SaveData_AC{})});
  cases.push_back({"not an object", cbor_of(json::array({1, 2}))});
  cases.push_back({"no class", cbor_of({{"fields", {{"_score_Best", 1}}}})});
  cases.push_back(
      {"missing field", cbor_of({{"class", "SaveData_Progress"}, {"fields", json::object()}})});
  cases.push_back({"mistyped field", [] {
                     json j = progress_json();
                     j["fields"]["_score_Best"] = "5";
                     return cbor_of(j);
                   }()});
  cases.push_back({"out of int range", [] {
                     json j = progress_json();
                     // 2 to the power 40 fits the JSON library's 64-bit integer but not a 32-bit
                     // int. Cut down to 32 bits it would silently become 0.
                     j["fields"]["_score_Best"] = 1LL << 40;
                     return cbor_of(j);
                   }()});
  // In CBOR 0x81 opens an array of one element, so this is 100000 arrays inside each other with no
  // end. A parser that recurses without a limit could run out of stack.
  cases.push_back({"deeply nested", std::vector<std::uint8_t>(100000, 0x81)});
  // Hands the fields of the inner GameStatus to the change by reference and encodes the whole
  // record again, so the rest stays valid.
  auto mutate_status = [](auto change) {
    json j = status_json();
    change(j["fields"]["_status"]["fields"]);
    return cbor_of(j);
  };
  cases.push_back({"brick off the grid", mutate_status([](json& f) {
                     // Columns run from 0 to 5, so 6 is the first one outside.
                     f["_brickData_List"][0]["fields"]["_locationX"] = 6;
                   })});
  cases.push_back({"pick-up below the grid", mutate_status([](json& f) {
                     f["_pickUpData_List"][0]["fields"]["_locationY"] = -1;
                   })});
  cases.push_back({"wrong brick class", mutate_status([](json& f) {
                     f["_brickData_List"][0]["class"] = "PickUpData";
                   })});
  cases.push_back({"bool as int", mutate_status([](json& f) { f["_shootStarted"] = 1; })});
  cases.push_back({"infinite angle", mutate_status([](json& f) {
                     // CBOR can carry an infinity, unlike JSON text, so it gets past the parser
                     // and must be refused by the field check.
                     f["_shootAngle"] = std::numeric_limits<double>::infinity();
                   })});
  // Finite as a double but far above the largest float, about 3.4e38, so it must be caught before
  // narrowing.
  cases.push_back({"angle beyond float", mutate_status([](json& f) { f["_shootAngle"] = 1e300; })});
  cases.push_back({"list too long", mutate_status([](json& f) {
                     auto one = f["_pickUpData_List"][0];
                     // 55 copies of a valid entry, so that only the length of the list is wrong.
                     f["_pickUpData_List"] = json(std::vector<json>(55, one));
                   })});
  cases.push_back({"list not a list", mutate_status([](json& f) { f["_brickData_List"] = 3; })});

  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 50; ++i) {
    std::vector<std::uint8_t> junk(1 + rng() % 200);
    for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
    cases.push_back({"random bytes", junk});
  }
  // Each input is tried as both types. Where it was built from one of them, the other refuses it
  // for its class name alone, so the meaningful check is the one for the type it was built from.
  for (const auto& [what, bytes] : cases) {
    EXPECT_THROW(decode_record<SaveData_Progress>(bytes), RecordError) << what;
    EXPECT_THROW(decode_record<SaveData_GameStatus>(bytes), RecordError) << what;
  }
}

TEST(RecordCodec, IgnoresUnknownFieldsAndAcceptsAWholeNumberForAFloat) {
  json j = json::from_cbor(encode_record(SaveData_AC{}));
  // Encoded as a CBOR integer and not as a float. The two unknown entries below sit at different
  // levels, one among the fields and one beside them.
  j["fields"]["_elapsedTime"] = 12;
  j["fields"]["_addedLater"] = "x";
  j["extra"] = 1;
  EXPECT_EQ(decode_record<SaveData_AC>(cbor_of(j))._elapsedTime, 12.0f);
}

TEST(RecordCodec, AnOlderSettingsFileWithoutTheSelectedFlagReadsItAsFalse) {
  SaveData_Setting s;
  // Set to true first, so the false read below can only come from the missing field.
  s._showContactPoint_Selected = true;
  json j = json::from_cbor(encode_record(s));
  j["fields"].erase("_showContactPoint_Selected");
  EXPECT_FALSE(decode_record<SaveData_Setting>(cbor_of(j))._showContactPoint_Selected);
  // Only the selected flag may be missing; the absence of an older field such as _onSound is still
  // an error.
  j["fields"].erase("_onSound");
  EXPECT_THROW(decode_record<SaveData_Setting>(cbor_of(j)), RecordError);
}

TEST(RecordCodec, AnUnparsableDateKeepsItsDefaultLogged) {
  SaveData_PromoCondition c;
  c._playCount = 4;
  c._expiredTime_RequestFacebookVisit = platform::DateTime{std::chrono::seconds{1800000000}};
  json j = json::from_cbor(encode_record(c));
  j["fields"]["_expiredTime_RequestRate"] = "yesterday";
  testing::LogCapture log;
  // Taken before decoding because the default that stays in place is expected to be no earlier
  // than this moment.
  const auto before = platform::now();
  auto back = decode_record<SaveData_PromoCondition>(cbor_of(j));
  EXPECT_EQ(back._playCount, 4);
  EXPECT_GE(back._expiredTime_RequestRate, before);
  EXPECT_EQ(back._expiredTime_RequestFacebookVisit, c._expiredTime_RequestFacebookVisit);
  EXPECT_TRUE(log.contains("_expiredTime_RequestRate does not parse")) << log.text();
  // Text that does not parse is forgiven, but a number in place of text is a type error and the
  // whole record is refused.
  j["fields"]["_expiredTime_RequestRate"] = 17;
  EXPECT_THROW(decode_record<SaveData_PromoCondition>(cbor_of(j)), RecordError);
}

}  // namespace
}  // namespace zintara
