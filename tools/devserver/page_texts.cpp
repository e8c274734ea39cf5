/*
 * Holds one constant table of page texts per language and picks between them. The tables live for
 * the whole program, so the returned reference and the pointers in it stay valid and can be shared
 * between requests without locking.
 */
#include "devserver/page_texts.h"

namespace zintara::devserver {

namespace {

// The initialisers must follow the order of the struct's fields, and a field left out would be a
// null pointer, which the page code would turn into a string. A new text therefore needs an entry
// in both tables.
constexpr PageTexts kEnglish{
    .close = "Close",
    .sign_in = "Sign in",
    .account = "Account",
    .ranking_title = "Ranking",
    .weekly = "This week",
    .monthly = "This month",
    .rank = "Rank",
    .player = "Player",
    .score = "Score",
    .you = "You",
    .no_runs = "No scores yet.",
    .your_best = "Your best",
    .ranking_sign_in_prompt = "Sign in to put your scores on the ranking.",
    .my_page_title = "My page",
    .best_score = "Best score",
    .last_backup = "Last backup",
    .no_backup = "No backup yet",
    .week_best = "Best this week",
    .month_best = "Best this month",
    .recent_runs = "Recent games",
    .date = "Date",
    .started_at_turn = "from",
    .my_page_sign_in_prompt = "Sign in to back up your best score and join the rankings.",
    .notice_title = "Notice",
    .notice_body =
        "A notice page of the development server. Its buttons send their messages "
        "to the game.",
    .open_link = "Open link",
    .today_close = "Don't show today",
    .today_open = "Show again",
    .index_title = "Zintara development server",
};

// The texts are plain UTF-8, not HTML; the page builders escape them when they put them into a
// page.
constexpr PageTexts kKorean{
    .close = "닫기",
    .sign_in = "로그인",
    .account = "계정",
    .ranking_title = "랭킹",
    .weekly = "이번 주",
    .monthly = "이번 달",
    .rank = "순위",
    .player = "플레이어",
    .score = "점수",
    .you = "나",
    .no_runs = "아직 기록이 없습니다.",
    .your_best = "내 최고 기록",
    .ranking_sign_in_prompt = "로그인하면 점수가 랭킹에 기록됩니다.",
    .my_page_title = "내 정보",
    .best_score = "최고 점수",
    .last_backup = "마지막 백업",
    .no_backup = "백업 없음",
    .week_best = "이번 주 최고",
    .month_best = "이번 달 최고",
    .recent_runs = "최근 게임",
    .date = "날짜",
    .started_at_turn = "시작",
    .my_page_sign_in_prompt = "로그인하면 최고 점수를 백업하고 랭킹에 참여할 수 있습니다.",
    .notice_title = "공지",
    .notice_body = "개발 서버의 공지 페이지입니다. 아래 버튼은 게임에 메시지를 보냅니다.",
    .open_link = "자세히 보기",
    .today_close = "오늘 하루 보지 않기",
    .today_open = "다시 보기",
    .index_title = "Zintara 개발 서버",
};

}  // namespace

// There is no third choice: every language other than Korean gets the English table.
const PageTexts& page_texts(bool korean) {
  return korean ? kKorean : kEnglish;
}

}  // namespace zintara::devserver
