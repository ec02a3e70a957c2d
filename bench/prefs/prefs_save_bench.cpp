#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/prefs_store.h"

namespace {

// A store the size of a busy player's device state: 500 keys of every kind.
void FillMixedStore(tri::PrefsStore& store, int keys, std::int64_t round) {
  for (int i = 0; i < keys; ++i) {
    const std::string key = "Key" + std::to_string(i);
    switch (i % 5) {
      case 0: store.SetLong(key, 1700000000 + round); break;
      case 1: store.SetInt(key, i + static_cast<int>(round % 1000)); break;
      case 2: store.SetString(key, "value " + std::to_string(round)); break;
      case 3: store.SetDouble(key, 1.5 * static_cast<double>(round)); break;
      default: store.SetBool(key, round % 2 == 0); break;
    }
  }
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tri-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SaveMixedStore(benchmark::State& state) {
  ScratchFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("cannot create a scratch folder");
    return;
  }
  tri::PrefsStore store(folder.path() / "prefs.db");
  const int keys = static_cast<int>(state.range(0));
  std::int64_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillMixedStore(store, keys, ++round);
    state.ResumeTiming();
    if (!store.Save()) {
      state.SkipWithError("save failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_SaveMixedStore)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
