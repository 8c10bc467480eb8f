#include "SettingsStore.h"

// Any path yields a new in-memory store; the path itself is not used.
std::unique_ptr<SettingsStore> OpenUserSettings(const std::string&) { return std::make_unique<MemorySettingsStore>(); }
