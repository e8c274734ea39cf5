/*
 * Checks the wording of every text key in English and Korean against a hand-kept table, and checks
 * the tables the texts come from. TextSet is reached through static calls and reports one loaded
 * language, so each test that reads it calls Initialize first. The parameterised tests run once
 * per language and compare kExpected with what the getters and Get return. The table test goes
 * round TextSet: it gathers the raw entries by key and compares their placeholders across the
 * languages. The remaining tests cover a few texts after formatting and keys outside the range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "ui/text/text_format.h"
#include "ui/text/text_set.h"
#include "ui/text/text_tables.h"

namespace zintara {

// Names the language in failure messages.
void PrintTo(Language language, std::ostream* os) {
  *os << Language_Code(language);
}

namespace {

// One row ties a key to its getter and to its text in both languages. The tests look rows up by
// key, so their order is free, but a new TextKey needs a row here or the count check in
// EveryKeyReadsItsText fails.
struct Expected {
  TextKey key;
  // A plain function pointer is enough because the getters are static members. The reference in
  // the return type matters: the test compares addresses, which a getter returning by value could
  // not offer.
  const std::string& (*getter)();
  // Both texts are compared in full, so line breaks, double spaces and a space after a line break
  // are part of the expected wording.
  const char* english;
  const char* korean;
};

// The texts as the translators delivered them; the power-mode limit is
// already filled with 0.
const Expected kExpected[] = {
    {TextKey::Rating, &TextSet::Rating, "Rate and Comment", "평점과 리뷰 남기기"},
    {TextKey::Share, &TextSet::Share, "Share with Friends", "친구에게 소개하기"},
    {TextKey::Play, &TextSet::Play, "PLAY", "시작"},
    {TextKey::PlaySkip, &TextSet::PlaySkip, "{0} PLAY", "{0} 부터 시작"},
    {TextKey::Record_Title, &TextSet::Record_Title, "RECORD : ", "최고기록 : "},
    {TextKey::Score_Title, &TextSet::Score_Title, "SCORE : ", "현재점수 : "},
    {TextKey::HowToPlay_Title, &TextSet::HowToPlay_Title, "HOW TO PLAY", "게임 방법"},
    {TextKey::GameOver_Title, &TextSet::GameOver_Title, "GAME OVER", "게임오버"},
    {TextKey::FinalScore, &TextSet::FinalScore, "Final Record", "최종 기록"},
    {TextKey::NewRecord, &TextSet::NewRecord, "New Record!", "신기록 달성!"},
    {TextKey::ShareScore, &TextSet::ShareScore, "share my score", "내 점수 공유하기"},
    {TextKey::BackToTitle, &TextSet::BackToTitle, "BACK TO TITLE", "메인화면으로"},
    {TextKey::RankingScore, &TextSet::RankingScore, "Earned Score", "획득 점수"},
    {TextKey::Resume, &TextSet::Resume, "RESUME", "계속하기"},
    {TextKey::Quit, &TextSet::Quit, "QUIT?", "나가기"},
    {TextKey::Yes, &TextSet::Yes, "YES", "네"},
    {TextKey::No, &TextSet::No, "NO", "아니오"},
    {TextKey::Close, &TextSet::Close, "CLOSE", "닫기"},
    {TextKey::RequestRating_Title, &TextSet::RequestRating_Title, "WILL YOU RATE US?",
     "평점을 남겨주세요."},
    {TextKey::RequestRating_Comment, &TextSet::RequestRating_Comment,
     "We chack\nall of your rate and comment.", "우리는 모든 평점과 리뷰를 확인합니다."},
    {TextKey::RequestRating_Yes, &TextSet::RequestRating_Yes, "YES", "네"},
    {TextKey::RequestRating_Later, &TextSet::RequestRating_Later, "Later", "나중에"},
    {TextKey::RequestRating_No, &TextSet::RequestRating_No, "No", "아니오"},
    {TextKey::RequestFacebook_Title, &TextSet::RequestFacebook_Title, "LIKE US ON FACEBOOK",
     "페이스북을 방문해주세요."},
    {TextKey::RequestFacebook_Comment, &TextSet::RequestFacebook_Comment,
     "We release game every month.", "우리는 매월 게임을 출시하고 있습니다."},
    {TextKey::RequestFacebook_Yes, &TextSet::RequestFacebook_Yes, "YES", "네"},
    {TextKey::RequestFacebook_Later, &TextSet::RequestFacebook_Later, "Later", "나중에"},
    {TextKey::RequestFacebook_No, &TextSet::RequestFacebook_No, "No", "아니오"},
    {TextKey::RevivePopup_Title, &TextSet::RevivePopup_Title, "Only one chance\nto revive!",
     "부활할 수 있는\n단 한 번의 기회!"},
    {TextKey::Network_NotReachable_Title, &TextSet::Network_NotReachable_Title,
     "Network Connection Failed", "네트워크 연결 실패"},
    {TextKey::Network_NotReachable_Comment, &TextSet::Network_NotReachable_Comment,
     "Please check your network\nconnection You may affect the game\nif you are not connected.",
     "네트워크 연결 상태를 확인하세요\n네트워크 미 연결 시\n게임에 영향을 줄 수 있습니다."},
    {TextKey::Availability_SmartShopPromotionItem_Title,
     &TextSet::Availability_SmartShopPromotionItem_Title, "Reward Item Availability Guide",
     "보상 아이템 사용 가능 안내"},
    {TextKey::Availability_SmartShopPromotionItem_Comment,
     &TextSet::Availability_SmartShopPromotionItem_Comment,
     "Expired Date of Use of\nPeriodic Reward Items\n{0}",
     "기간제 보상 아이템 사용 만료 일자\n{0}"},
    {TextKey::Expiration_SmartShopPromotionItem_Title,
     &TextSet::Expiration_SmartShopPromotionItem_Title, "Reward Item Expiration Notice",
     "보상 아이템 만료 안내"},
    {TextKey::Expiration_SmartShopPromotionItem_Comment,
     &TextSet::Expiration_SmartShopPromotionItem_Comment,
     "Your term reward item has expired.\nThank you.",
     "기간제 보상 아이템 사용 기한이\n만료되었습니다\n감사합니다."},
    {TextKey::WebRequest_Error_Title, &TextSet::WebRequest_Error_Title,
     "Network Communication Failure", "네트워크 통신 장애"},
    {TextKey::WebRequest_Error_Comment, &TextSet::WebRequest_Error_Comment,
     "Network communication is unstable.\nPlease try again later.",
     "네트워크 통신 상태가 불안정합니다.\n잠시 후 다시 시도해 주세요."},
    {TextKey::RequestAdvertisingIdentifierAsync_Error_Title,
     &TextSet::RequestAdvertisingIdentifierAsync_Error_Title, "Data Communication Failure",
     "데이터 통신 장애"},
    {TextKey::RequestAdvertisingIdentifierAsync_Error_Comment,
     &TextSet::RequestAdvertisingIdentifierAsync_Error_Comment,
     "Data communication is unstable.\nPlease try again later.",
     "데이터 통신 상태가 불안정합니다.\n잠시 후 다시 시도해 주세요."},
    {TextKey::PowerMode_LimitCount_Title, &TextSet::PowerMode_LimitCount_Title,
     "Power mode usage restrictions", "파워 모드 사용 제한"},
    {TextKey::PowerMode_LimitCount_Comment, &TextSet::PowerMode_LimitCount_Comment,
     "Power mode can be used\nwhen the number of balls is 0 or more.",
     "파워 모드는 공 개수 0개\n 이상일 때 사용 가능합니다."},
    {TextKey::PowerMode_State_Moving_Title, &TextSet::PowerMode_State_Moving_Title, "Power Mode",
     "파워 모드"},
    {TextKey::PowerMode_State_Moving_Comment, &TextSet::PowerMode_State_Moving_Comment,
     "Can't be set while the ball is moving", "공이 움직이는 중에는 설정할 수 없습니다"},
    {TextKey::SpeedMode_State_Moving_Title, &TextSet::SpeedMode_State_Moving_Title, "Speed Mode",
     "스피드 모드"},
    {TextKey::SpeedMode_State_Moving_Comment, &TextSet::SpeedMode_State_Moving_Comment,
     "Can't be set while the ball is moving", "공이 움직이는 중에는 설정할 수 없습니다"},
    {TextKey::RewardAdOpeningAfterForceClose_Title, &TextSet::RewardAdOpeningAfterForceClose_Title,
     "Alert!", "잠깐!"},
    {TextKey::RewardAdOpeningAfterForceClose_Comment,
     &TextSet::RewardAdOpeningAfterForceClose_Comment,
     "You just requested an advertisement.\nPlease try again later.",
     "현재 불러올 수 있는 광고가 없습니다.\n잠시 후 다시 시도해 주세요."},
    {TextKey::PowerModeGuide_Title, &TextSet::PowerModeGuide_Title,
     "Power mode item exhaustion notification", "파워모드 아이템 소진 알림"},
    {TextKey::PowerModeGuide_Comment, &TextSet::PowerModeGuide_Comment,
     "Charge 100 items\nto shorten the game time!",
     "게임 시간을 단축시킬 수 있는\n아이템 100개 충전!"},
    {TextKey::SpeedModeGuide_Title, &TextSet::SpeedModeGuide_Title,
     "Speed mode item exhaustion notification", "스피드 모드 아이템 소진 알림"},
    {TextKey::SpeedModeGuide_Comment, &TextSet::SpeedModeGuide_Comment,
     "Charge 100 items\nthat increase the speed of the ball!",
     "공의 스피드를 올려주는\n아이템 100개 충전!"},
    {TextKey::NotConnectionNetwork_Title, &TextSet::NotConnectionNetwork_Title,
     "Network Connection Failure", "네트워크 연결 실패"},
    {TextKey::NotConnectionNetwork_Comment, &TextSet::NotConnectionNetwork_Comment,
     "Please check your network connection,\nand try again.",
     "네트워크 연결 상태를 확인하고,\n다시 시도해 주세요."},
    {TextKey::FCM_RewardItem_Title, &TextSet::FCM_RewardItem_Title, "Surprise Item Event",
     "깜짝 아이템 이벤트"},
    {TextKey::FCM_RewardItem_Comment, &TextSet::FCM_RewardItem_Comment,
     "To send a notification message\nSpeed / power item {0} times\nEven as a gift!",
     "알림 메시지를 통해 접속하신 유저분께\n스피드/파워 아이템 {0}회를\n선물로 드립니다!"},
    {TextKey::Update_RewardItem_Title, &TextSet::Update_RewardItem_Title, "Update Audit Event",
     "업데이트 감사 이벤트"},
    {TextKey::Update_RewardItem_Comment, &TextSet::Update_RewardItem_Comment,
     "Update users will receive\n{0} speed/power items\nas a gift!",
     "업데이트 유저분께 \n스피드/파워 아이템 {0}회를\n선물로 드립니다!"},
    {TextKey::Failed_RankingScore_Title, &TextSet::Failed_RankingScore_Title,
     "Failed to register ranking score", "랭킹 점수 등록 실패"},
    {TextKey::Failed_RankingScore_Commnet, &TextSet::Failed_RankingScore_Commnet,
     "Ranking score not registered\nPlease restart",
     "랭킹 점수가 등록되지 않았습니다\n재시작 해주세요"},
    {TextKey::Login_Success_Title, &TextSet::Login_Success_Title, "Login Succeed", "로그인 성공"},
    {TextKey::Login_Success_Comment, &TextSet::Login_Success_Comment, "You are logged in",
     "로그인 되었습니다."},
    {TextKey::Login_Failed_Title, &TextSet::Login_Failed_Title, "Login Failed", "로그인 실패"},
    {TextKey::Login_Failed_Comment, &TextSet::Login_Failed_Comment, "You are login failed",
     "로그인에 실패 하였습니다."},
    {TextKey::Login_FirebaseAuthFailed_Title, &TextSet::Login_FirebaseAuthFailed_Title,
     "Reboot Guide", "재부팅 안내"},
    {TextKey::Login_FirebaseAuthFailed_Comment, &TextSet::Login_FirebaseAuthFailed_Comment,
     "Please restart the app\nafter completely closing it", "앱 완전 종료후 재 실행 해주세요"},
    {TextKey::Login_Title, &TextSet::Login_Title, "LogIn", "로그인"},
    {TextKey::Login_description, &TextSet::Login_description,
     "When you log in, your game records are saved\nYou can participate in the rankings.",
     "로그인 시, 게임 기록이 저장되며\n랭킹에 참여할 수 있습니다."},
    {TextKey::Expired_Ranking_Title, &TextSet::Expired_Ranking_Title,
     "Weekly(Monthly) Ranking Unavailable Notification", "주간(월간)랭킹 참여불가 알림"},
    {TextKey::Expired_Ranking_Comment, &TextSet::Expired_Ranking_Comment,
     "If the game start date and end date are recorded in different weeks(monthly), you cannot "
     "participate in the weekly(monthly) ranking.",
     "게임 시작일자와 종료일자가 다른 주간(월간)에 기록되면 주간(월간) 랭킹에 참여할 수 없습니다."},
    {TextKey::Force_Update_Title, &TextSet::Force_Update_Title, "Update is Available",
     "필수 업데이트 알림"},
    {TextKey::Force_Update_Comment, &TextSet::Force_Update_Comment,
     "To continue to use\nthe Zin Tara app,\nYou must update your app\nto the latest version.",
     "원활한 진타라 앱 이용을\n위해서는 최신 버전으로 업데이트가\n필요합니다."},
    {TextKey::Recommended_Update_Title, &TextSet::Recommended_Update_Title,
     "New version is Available", "최신버전 업데이트"},
    {TextKey::Recommended_Update_Comment, &TextSet::Recommended_Update_Comment,
     "Zin Tara update\nversion is available. Click\nbelow for download.",
     "앱의 최신버전이 등록되었습니다.\n최신버전으로\n업데이트 하시겠습니까?"},
    {TextKey::Btn_Retry, &TextSet::Btn_Retry, "Retry", "재시도"},
    {TextKey::Btn_OK, &TextSet::Btn_OK, "OK", "확인"},
    {TextKey::Btn_AdView, &TextSet::Btn_AdView, "Ad View", "광고 보기"},
    {TextKey::Btn_Revive, &TextSet::Btn_Revive, "Revive", "부활"},
    {TextKey::TitleScene_BackUp_Title, &TextSet::TitleScene_BackUp_Title, "Backup and Recovery",
     "백업 및 복구 하기"},
    {TextKey::BackupFail_Title, &TextSet::BackupFail_Title,
     "Backup And Recovery Failure Notification", "백업 및 복구 실패 알림"},
    {TextKey::BackupFail_Comment, &TextSet::BackupFail_Comment,
     "Backup and recovery failed\nPlease try again later",
     "백업 및 복구 실패 하였습니다.\n잠시 후 다시 시도해 주세요."},
    {TextKey::BackupSuccess_Title, &TextSet::BackupSuccess_Title,
     "Backup And Recovery Success Notifications", "백업 및 복구 성공 알림"},
    {TextKey::BackupSuccess_Comment, &TextSet::BackupSuccess_Comment,
     "Successful backup and recovery", "백업 및 복구 성공 하였습니다."},
    {TextKey::LogOutSuccess_Title, &TextSet::LogOutSuccess_Title, "Logout Notification",
     "로그아웃 알림"},
    {TextKey::LogOutSuccess_Comment, &TextSet::LogOutSuccess_Comment,
     "Logout has been processed normally", "로그아웃이 정상 처리 되었습니다."},
    {TextKey::StateIsSignOut_Title, &TextSet::StateIsSignOut_Title, "Logout Status Notification",
     "로그아웃 상태 알림"},
    {TextKey::StateIsSignOut_Comment, &TextSet::StateIsSignOut_Comment,
     "You are currently logged out", "현재 로그아웃 상태입니다."},
    {TextKey::NotSupported_Title, &TextSet::NotSupported_Title, "Unsupported Information",
     "미지원 안내"},
    {TextKey::NotSupported_Comment, &TextSet::NotSupported_Comment,
     "The software version is not supported.", "지원하지 않는 소프트웨어 버전 입니다."},
    {TextKey::LoginPopup_BestScore_Title, &TextSet::LoginPopup_BestScore_Title,
     "Highest Score: {0}", "최고 점수: {0}"},
    {TextKey::LoginPopup_BackUpDate_Title, &TextSet::LoginPopup_BackUpDate_Title,
     "Backup Date: {0}", "백업 일자: {0}"},
    {TextKey::Btn_GoogleLogin, &TextSet::Btn_GoogleLogin, "Google Login", "구글 로그인"},
    {TextKey::Btn_AppleLogin, &TextSet::Btn_AppleLogin, "Apple Login", "애플 로그인"},
    {TextKey::MoreGamesPopup_Title, &TextSet::MoreGamesPopup_Title,
     "Various recommended games of Pelora Games", "Pelora Games의 다양한 추천 게임"},
    {TextKey::MoreGamesPopup_MoreBtnLabel, &TextSet::MoreGamesPopup_MoreBtnLabel,
     "Check out other games now!", "다른 게임들도 지금 확인해보세요!"},
    {TextKey::MoreGamesPopup_LoadFailLabel, &TextSet::MoreGamesPopup_LoadFailLabel,
     "Failed to load data.\nPlease run the app again!",
     "데이터를 불러오는데 실패했습니다.\n앱을 다시 실행해주세요!"},
    {TextKey::IosIDFA_Title, &TextSet::IosIDFA_Title,
     "Please allow tracking in your\n device's privacy settings!",
     "기기의 설정 > 개인 정보 보호에서\n 추적을 허용해주세요."},
    {TextKey::IosIDFA_Message, &TextSet::IosIDFA_Message,
     "Your personal data will not\n be collected and only be used\n to provide optimized content.",
     "개인정보는 수집되지 않으며\n 앱 내 최적의 컨텐츠 추천에 활용됩니다."},
    {TextKey::IosIDFA_Next, &TextSet::IosIDFA_Next, "Next", "다음"},
    {TextKey::Btn_Ranking, &TextSet::Btn_Ranking, "Ranking", "순위 보기"},
    {TextKey::Share_Subject, &TextSet::Share_Subject, "Zintara", "진타라"},
    {TextKey::Share_Text, &TextSet::Share_Text, "Try it right now!", "지금 바로 도전하세요!"},
    {TextKey::Skip, &TextSet::Skip, "SKIP", "턴 넘기기"},
    {TextKey::Setting, &TextSet::Setting, "SETTING", "환경설정"},
    {TextKey::Sound, &TextSet::Sound, "SOUND", "사운드"},
    {TextKey::ContactPoint, &TextSet::ContactPoint, "AIMING", "조준점"},
    {TextKey::DarkModeTitle, &TextSet::DarkModeTitle, "DarkMode", "다크모드"},
    {TextKey::PolicyTitle, &TextSet::PolicyTitle, "Policy", "개인정보 처리방침"},
    {TextKey::On, &TextSet::On, "ON", "ON"},
    {TextKey::Off, &TextSet::Off, "OFF", "OFF"},
    {TextKey::HowToPlay_1, &TextSet::HowToPlay_1, "Swipe to shoot balls to break the bricks.",
     "스와이프로 공을 날려 벽돌을 파괴하세요."},
    {TextKey::HowToPlay_2, &TextSet::HowToPlay_2,
     "When ball hits the brick, durability is reduced.\nWhen durability reduce to 0, brick breaks.",
     "공이 부딪히면 벽돌의 내구도가 감소합니다.\n내구도가 0이 되면 벽돌이 파괴됩니다."},
    {TextKey::HowToPlay_3, &TextSet::HowToPlay_3,
     "Get the green circle to increase the number of balls.",
     "녹색 원을 획득하면 공의 수가 늘어납니다."},
    {TextKey::HowToPlay_4, &TextSet::HowToPlay_4,
     "When the bricks reach the bottom line, game is over.",
     "하단 라인까지 벽돌이 내려오면 게임오버 됩니다."},
    {TextKey::HowToPlay_5, &TextSet::HowToPlay_5, "Challenge\nto make your high score!",
     "최고 점수에 도전해보세요!"},
    {TextKey::MarketUpdateDesc, &TextSet::MarketUpdateDesc, "Please update to the\nlatest version.",
     "최신 버전으로\n업데이트 해주세요."},
    {TextKey::MarketUpdateYes, &TextSet::MarketUpdateYes, "Update", "업데이트"},
    {TextKey::ConsentTitle, &TextSet::ConsentTitle,
     "Personal Information Collection Consent Information", "개인정보 수집 동의 안내"},
    {TextKey::ConsentDesc, &TextSet::ConsentDesc,
     "We collect the following information for service use.\n-Purpose of Use: Service "
     "Use\n-Collection Information: ADID (Advertisement Identifier), installed application\nThe "
     "collected information is collected through API password and communication.\nYou may refuse "
     "to consent, and if you refuse to consent, there may be restrictions on the use of the "
     "service.",
     "서비스 이용을 위해 아래와 같은 정보를 수집합니다.\n-이용목적 : 서비스이용\n-수집정보 : "
     "ADID(광고식별자), 설치된 애플리케이션\n수집된 정보는 API 암호와 통신으로 수집됩니다.\n동의를 "
     "거부하실 수 있으며, 동의 거부 시 서비스 이용이\n제한이 있을 수 있습니다."},
    {TextKey::ConsentYes, &TextSet::ConsentYes, "Agreed", "동의"},
    {TextKey::ConsentNo, &TextSet::ConsentNo, "Reject", "거부"},
};

// Any language other than Korean reads the English column, so a third language would need its own
// column and its own branch here.
const char* text_of(const Expected& e, Language language) {
  return language == Language::Korean ? e.korean : e.english;
}

// Lists the placeholders of a text, sorted and with repeats kept. For "{0} PLAY" the result is one
// entry, "{0}"; a text without braces gives an empty list.
std::vector<std::string> placeholders(std::string_view text) {
  // Matches an opening brace, any run of characters that are not braces, and a closing brace, so
  // malformed ones such as "{}" or "{a}" are collected too and show up as a difference. It is
  // static because building a regex is costly and this runs twice per key.
  static const std::regex placeholder(R"(\{[^{}]*\})");
  std::vector<std::string> found;
  // The regex iterators point into the string they search, so the copy must live until the loop
  // ends. std::sregex_iterator also needs std::string iterators, which a string_view does not
  // give.
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  // Word order differs between languages, so the position of a placeholder must not count. "{1} of
  // {0}" and "{0}: {1}" both end up as "{0}", "{1}", while a placeholder used twice in only one of
  // them still differs.
  std::sort(found.begin(), found.end());
  return found;
}

// Merges the shared and the game table into one list indexed by key, so that the same index means
// the same text in both languages.
std::vector<std::string> table_texts(std::span<const TextEntry> common,
                                     std::span<const TextEntry> game) {
  // Sized for all keys up front. A key that neither table mentions stays an empty string, and a
  // key listed more than once keeps its last text, the game table being read after the common one.
  // The index is not checked, so every entry's key must be below kTextKeyCount.
  std::vector<std::string> texts(kTextKeyCount);
  for (auto table : {common, game})
    for (const TextEntry& e : table) texts[static_cast<std::size_t>(e.key)] = std::string(e.text);
  return texts;
}

// The fixture holds no state; it only carries the language as the parameter. What Initialize loads
// outlives a test, so each test of this suite loads the language it needs and does not rely on the
// order in which they run.
class TextSetTest : public ::testing::TestWithParam<Language> {};

// Walks kExpected once per language and checks three things for each row: the key is new, the
// getter returns the expected words, and the getter and Get lead to the same string.
TEST_P(TextSetTest, EveryKeyReadsItsText) {
  const Language language = GetParam();
  TextSet::Initialize(language);
  // An assertion that stops the test, because with the wrong language loaded nearly every row
  // below would fail and hide the cause.
  ASSERT_EQ(TextSet::loaded_language(), language);
  std::set<TextKey> seen;
  for (const Expected& e : kExpected) {
    // Adds the key's name to each failure in this pass, since the text alone does not tell which
    // row it came from.
    SCOPED_TRACE(std::string(TextKey_Name(e.key)));
    // insert reports false in second when the key is already in the set, which catches a row
    // copied without changing its key.
    EXPECT_TRUE(seen.insert(e.key).second) << "listed twice";
    // Compares characters, not pointers, because the left side is a std::string.
    EXPECT_EQ(e.getter(), text_of(e, language));
    // Equal words do not prove the right key. Yes and RequestRating_Yes are both "YES" in English
    // and "네" in Korean, so a getter reading the other key would pass the text check. Their
    // strings have different addresses, so this one fails.
    EXPECT_EQ(&e.getter(), &TextSet::Get(e.key)) << "getter reads another key";
  }
  // The set holds each key once, so its size is the number of distinct keys listed. If a key is
  // added to TextKey without a row above, the size falls one short.
  EXPECT_EQ(seen.size(), kTextKeyCount) << "a key has no expected text here";
}

// Checks a load from the side of the tables: no complaint in the log, no empty text, and every
// entry in the table that TextKey_IsCommon assigns it to.
TEST_P(TextSetTest, NoKeyIsEmptyAndEachClassHoldsItsOwnKeys) {
  const Language language = GetParam();
  // Loading the other language first shows that nothing of it survives.
  TextSet::Initialize(language == Language::Korean ? Language::English : Language::Korean);
  // Created between the two loads, so that only messages from the language under test are judged
  // and not those from the load before it.
  testing::LogCapture log;
  TextSet::Initialize(language);
  // The two phrases are searched for in the log, so rewording those messages in the loader would
  // make these checks pass without testing anything. Change both sides together.
  EXPECT_FALSE(log.contains("has no")) << log.text();
  EXPECT_FALSE(log.contains("does not belong")) << log.text();
  // Turns each number from 0 to kTextKeyCount - 1 into a key, which relies on the keys being
  // numbered from 0 without gaps.
  for (std::size_t i = 0; i < kTextKeyCount; ++i) {
    const auto key = static_cast<TextKey>(i);
    EXPECT_FALSE(TextSet::Get(key).empty()) << TextKey_Name(key);
  }
  // The game's keys live in TextSet only, the shared ones in TextSet_Common.
  for (const TextEntry& e : language == Language::Korean ? GameTexts_Korean() : GameTexts_English())
    EXPECT_FALSE(TextKey_IsCommon(e.key)) << TextKey_Name(e.key);
  // The opposite check for the shared table. An entry moved to the wrong table fails in one of
  // these two loops, and the message names its key.
  for (const TextEntry& e :
       language == Language::Korean ? CommonTexts_Korean() : CommonTexts_English())
    EXPECT_TRUE(TextKey_IsCommon(e.key)) << TextKey_Name(e.key);
}

// Without this instantiation the TEST_P bodies above would not run for any language. A new
// language has to be added to the Values list.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextSetTest,
                         ::testing::Values(Language::English, Language::Korean), [](const auto& p) {
                           // Gives the runs readable names, such as EveryKeyReadsItsText/Korean
                           // instead of a bare index. GoogleTest requires these names to be unique
                           // and made of letters, digits and underscores, and any value but Korean
                           // becomes "English" here, so a third language would clash.
                           return std::string(p.param == Language::Korean ? "Korean" : "English");
                         });

// Reads the tables directly, so it needs no Initialize and does both languages in one run. It
// guards the calls that pass a text to Format, where a placeholder lost in translation would drop
// the value from the screen.
TEST(TextTables, PlaceholdersMatchBetweenLanguagesAndAllFormat) {
  const auto english = table_texts(CommonTexts_English(), GameTexts_English());
  const auto korean = table_texts(CommonTexts_Korean(), GameTexts_Korean());
  testing::LogCapture log;
  for (std::size_t i = 0; i < kTextKeyCount; ++i) {
    SCOPED_TRACE(std::string(TextKey_Name(static_cast<TextKey>(i))));
    // A mismatch means one translation lost, gained or renumbered a placeholder. PlaySkip has "{0}
    // PLAY" and "{0} 부터 시작", so both sides give "{0}". Two texts sharing the same wrong index, say
    // "{1}", pass here and are caught by the formatting below, which supplies a single argument.
    EXPECT_EQ(placeholders(english[i]), placeholders(korean[i]));
    // Every text takes the one value the screens give it.
    for (const auto* text : {&english[i], &korean[i]})
      EXPECT_EQ(Format(*text, 7).find('{'), std::string::npos) << *text;
  }
  // Format returns a text it cannot parse as written. A lone "}" leaves no "{" to find, so only
  // the log reveals it, and the check comes after the loop to cover every text at once.
  EXPECT_FALSE(log.contains("cannot format")) << log.text();
}

// Repeats a few texts as literals, apart from kExpected, and follows some of them through Format
// as a screen would use them.
TEST(TextSet, NamedCases) {
  TextSet::Initialize(Language::English);
  EXPECT_EQ(TextSet::HowToPlay_1(), "Swipe to shoot balls to break the bricks.");
  // PlaySkip holds "{0} PLAY", and Format puts 120 in place of "{0}".
  EXPECT_EQ(Format(TextSet::PlaySkip(), 120), "120 PLAY");
  // No Format call here: the string read from TextSet must already contain the 0 and no
  // placeholder.
  EXPECT_EQ(TextSet::PowerMode_LimitCount_Comment(),
            "Power mode can be used\nwhen the number of balls is 0 or more.");
  // Loads the second language over the first within the same test, so the same getters must now
  // give Korean text.
  TextSet::Initialize(Language::Korean);
  EXPECT_EQ(TextSet::HowToPlay_1(), "스와이프로 공을 날려 벽돌을 파괴하세요.");
  // The number is inserted without digit grouping: 3517 stays "3517", not "3,517".
  EXPECT_EQ(Format(TextSet::LoginPopup_BestScore_Title(), 3517), "최고 점수: 3517");
  EXPECT_EQ(TextSet::PowerMode_LimitCount_Comment(),
            "파워 모드는 공 개수 0개\n 이상일 때 사용 가능합니다.");
}

// Asks for keys on both sides of the valid range. Get returns a reference even then, so the empty
// result must be a string that outlives the call.
TEST(TextSet, KeyOutOfRangeIsLoggedAndEmpty) {
  TextSet::Initialize(Language::English);
  testing::LogCapture log;
  EXPECT_EQ(TextSet::Get(TextKey::Count), "");
  // The cast makes a value that is no enumerator. It has to be rejected whether -1 is seen as
  // below zero or, once converted to an unsigned index, as a very large number.
  EXPECT_EQ(TextSet::Get(static_cast<TextKey>(-1)), "");
  EXPECT_TRUE(log.contains("no key")) << log.text();
  // TextKey_Name is used in failure messages, so an invalid key yields a printable mark instead of
  // reading past its names.
  EXPECT_EQ(TextKey_Name(TextKey::Count), "?");
}

}  // namespace
}  // namespace zintara
