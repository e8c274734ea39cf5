/*
 * Runs three backend requests in a row, each sent from inside the callback of the one before, so a
 * step begins only after a good answer to the last. The context moves into one shared constant
 * object that the callbacks hold, which keeps it alive between frames. The service is held by
 * plain pointer and must still exist whenever a callback runs.
 */
#include "online/auto_backup.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <utility>

#include "online/app_service_controller.h"
#include "online/backend_records.h"

namespace zintara::online {

namespace {

using Shared = std::shared_ptr<const AutoBackupContext>;

void Stop(const char* why) {
  spdlog::info("===== AutoBackup: {}; stopped", why);
}

void Upload(AppServiceController& service, const Shared& context, NewBackUpData backup) {
  const int local = context->bestScore ? context->bestScore() : 0;
  // With 120 in the record and 90 here, 120 becomes the local best; with 50 and 90, 90 is uploaded
  // and the local best stays untouched.
  const int merged = MergeBestScores(backup, local);
  if (merged != local && context->setBestScore) context->setBestScore(merged);
  // Taken once, so the uploaded date and the one written after the answer name the same moment.
  const platform::DateTime moment = context->now ? context->now() : platform::now();
  backup.LastBackupDate = ToLocal(moment);
  service.SetUserBackUpData(backup, [context, moment](const SetUserBackUpData_Response& r) {
    if (!r.result) return Stop("the backend did not store the backup");
    spdlog::info("===== AutoBackup: best score backed up");
    if (context->writeBackupDate) context->writeBackupDate(platform::format_date_time(moment));
  });
}

}  // namespace

int MergeBestScores(NewBackUpData& backup, int localBest) {
  if (backup.BestScore < localBest) backup.BestScore = localBest;
  return backup.BestScore;
}

void StartAutoBackup(AppServiceController& service, AutoBackupContext context) {
  Shared shared = std::make_shared<const AutoBackupContext>(std::move(context));
  AppServiceController* s = &service;
  service.CheckNewDBUser([s, shared](const CheckNewDBUser_Response& check) {
    if (!check.result || !check.data) return Stop("the account is not in the backend");
    s->GetUserBackUpData([s, shared](const GetUserBackUpData_Response& got) {
      if (!got.result) return Stop("the backup could not be read");
      // A good answer may carry no record; the merge then starts from a default one.
      Upload(*s, shared, got.data.value_or(NewBackUpData{}));
    });
  });
}

}  // namespace zintara::online
