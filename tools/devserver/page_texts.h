/*
 * Gives the page builders one set of texts per language, so that they name a text by its field and
 * never test the language themselves.
 */
#pragma once
// The pages' texts in the game's two languages.

namespace zintara::devserver {

struct PageTexts {
  const char* close;
  const char* sign_in;
  const char* account;
  const char* ranking_title;
  const char* weekly;
  const char* monthly;
  const char* rank;
  const char* player;
  const char* score;
  const char* you;
  // Shown both for an empty ranking and for an empty list of recent games.
  const char* no_runs;
  const char* your_best;
  const char* ranking_sign_in_prompt;
  const char* my_page_title;
  const char* best_score;
  const char* last_backup;
  const char* no_backup;
  const char* week_best;
  const char* month_best;
  const char* recent_runs;
  const char* date;
  // Stands before a run's start score, as in "(from 12)".
  const char* started_at_turn;
  const char* my_page_sign_in_prompt;
  const char* notice_title;
  const char* notice_body;
  const char* open_link;
  const char* today_close;
  const char* today_open;
  const char* index_title;
};

const PageTexts& page_texts(bool korean);

}  // namespace zintara::devserver
