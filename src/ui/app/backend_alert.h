#pragma once
// The alerts the backend's client raises, as alert popups of the queue.

#include "online/app_service_controller.h"
#include "ui/popups/alert_pop_up_type.h"

namespace zintara {

AlertPopUpType ToAlertPopUpType(online::BackendAlert alert);
// Queues the alert with pausing (the ranking alerts stop the game).
void QueueBackendAlert(online::BackendAlert alert);

}  // namespace zintara
