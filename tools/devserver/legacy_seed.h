#pragma once
// Fills the older service's records from a JSON array of
// {"token","BestScore","ProviderId","LastBackupDate"} objects. Entries
// that do not have that form are logged and skipped; a file that cannot
// be read or is not an array is logged and seeds nothing.

#include <filesystem>

namespace zintara::devserver {

class Store;

// The number of records written.
int seed_legacy_records(Store& store, const std::filesystem::path& file);

}  // namespace zintara::devserver
