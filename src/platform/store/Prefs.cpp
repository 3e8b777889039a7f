/*
 * Owns the process-wide store: installing one replaces the last, and current() makes an empty one
 * in memory when none is set.
 */
#include "platform/store/Prefs.h"

#include <utility>

#include "platform/core/EngineLog.h"

namespace tf {

PrefsStore& Prefs::useFile(const std::filesystem::path& file)
{
    PrefsOpenResult opened = PrefsFile::open(file);
    if (!opened.message.empty()) {
        EngineLog::write(opened.message);
    }
    install(std::move(opened.store));
    return *current_;
}

std::unique_ptr<PrefsStore> Prefs::install(std::unique_ptr<PrefsStore> store)
{
    // The caller gets the old store; useFile() and installInMemory() discard it, which ends
    // references taken from current().
    return std::exchange(current_, std::move(store));
}

PrefsStore& Prefs::installInMemory()
{
    install(PrefsStore::inMemory());
    return *current_;
}

PrefsStore& Prefs::current()
{
    if (!current_) {
        current_ = PrefsStore::inMemory();
    }
    return *current_;
}

} // namespace tf
