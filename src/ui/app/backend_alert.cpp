/*
 * Turns the backend client's alerts into popup types and puts them in the popup queue.
 */
#include "ui/app/backend_alert.h"

#include "ui/popups/pop_up_controller.h"

namespace zintara {

AlertPopUpType ToAlertPopUpType(online::BackendAlert alert) {
  switch (alert) {
    case online::BackendAlert::Failed_RankingScore:
      return AlertPopUpType::Failed_RankingScore;
    case online::BackendAlert::Expired_Ranking:
      return AlertPopUpType::Expired_Ranking;
  }
  // A value with no case above becomes None.
  return AlertPopUpType::None;
}

void QueueBackendAlert(online::BackendAlert alert) {
  PopUpController::AddAlert(ToAlertPopUpType(alert), true);
}

}  // namespace zintara
