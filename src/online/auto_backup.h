#pragma once
// The automatic backup at a new record: the account check, the backup read,
// the best-score merge and the upload, one after another through the
// backend's client. Whichever of the two best scores is higher wins on both
// sides. Any failed step ends the chain without telling the player (a line
// in the log only); a stored upload writes its date for the backup button.
//
//   StartAutoBackup(*AppServiceController::Instance(),
//                   {UserData::Score_Best, UserData::set_Score_Best, platform::now,
//                    [](const std::string& t) { Preferences::SetString(key, t); }});

#include <functional>
#include <string>

#include "online/backend_records.h"
#include "platform/date_time.h"

namespace zintara::online {

class AppServiceController;

struct AutoBackupContext {
  std::function<int()> bestScore;
  std::function<void(int)> setBestScore;
  // The moment of the backup.
  std::function<platform::DateTime()> now;
  // Told the backup's date, as a local date-time text, once it is stored.
  std::function<void(const std::string&)> writeBackupDate;
};

// The merge of the two best scores, the higher winning on both sides:
// raises the record to `localBest`, or gives the record's score back as the
// new local best (the restore). Also the backup popup's button.
int MergeBestScores(NewBackUpData& backup, int localBest);

// Starts the chain; it runs on through the client's callbacks.
void StartAutoBackup(AppServiceController& service, AutoBackupContext context);

}  // namespace zintara::online
