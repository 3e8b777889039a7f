#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "platform/store/PrefsFile.h"

namespace {

// One setInt on a store file: committed and synced before it returns, as every game write is.
// The file lives under the temp directory ($TMPDIR picks the disk to measure).
void BM_Store_DurableWrite(benchmark::State& state)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tf-store-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    {
        tf::PrefsOpenResult opened = tf::PrefsFile::open(dir / "prefs.sqlite");
        if (opened.store->inMemoryOnly()) {
            state.SkipWithError(opened.message.c_str());
        }
        int coins = 0;
        for (auto _ : state) {
            opened.store->setInt("Coins", ++coins);
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_Store_DurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
