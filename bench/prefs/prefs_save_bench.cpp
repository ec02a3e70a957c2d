#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/support/bench_dir.h"
#include "bench/support/compare.h"
#include "platform/prefs/prefs_store.h"

namespace {

// A store the size of a busy player's device state: 500 keys of every kind.
void FillMixedStore(tri::PrefsStore& store, int keys, std::int64_t round) {
  for (int i = 0; i < keys; ++i) {
    const std::string key = "Key" + std::to_string(i);
    switch (i % 5) {
      case 0:
        store.SetLong(key, 1700000000 + round);
        break;
      case 1:
        store.SetInt(key, i + static_cast<int>(round % 1000));
        break;
      case 2:
        store.SetString(key, "value " + std::to_string(round));
        break;
      case 3:
        store.SetDouble(key, 1.5 * static_cast<double>(round));
        break;
      default:
        store.SetBool(key, round % 2 == 0);
        break;
    }
  }
}

void BM_SaveMixedStore(benchmark::State& state) {
  tri::bench::BenchDir folder;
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

// Writes `bytes` to a new file, syncs it, renames it over `file` and syncs the folder: the
// usual way to replace a file so that a crash leaves the old or the new one whole.
bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path temporary = file.string() + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  close(fd);
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) return false;
  const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return false;
  const bool synced = fsync(folder) == 0;
  close(folder);
  return synced;
}

// A save after five keys of a 500-key store changed (the store saved once before), against
// replacing a file that holds just those five keys and values.
void BM_SaveFiveChangedKeysOf500(benchmark::State& state) {
  tri::bench::BenchDir folder;
  tri::PrefsStore store(folder.path() / "prefs.db");
  FillMixedStore(store, 500, 0);
  if (!store.Save()) {
    state.SkipWithError("the first save failed");
    return;
  }
  std::int64_t round = 0;
  bool ok = true;
  std::string bytes;
  tri::bench::CompareWithReference(
      state,
      [&] {
        ++round;
        bytes.clear();
        for (int i = 0; i < 5; ++i) {
          const std::string key = "Key" + std::to_string((round * 5 + i) % 500);
          const std::string value = "value " + std::to_string(round);
          store.SetString(key, value);
          bytes += key + "\tstring\t" + value + "\n";
        }
        ok = store.Save() && ok;
      },
      [&] { ok = ReplaceFileAtomically(folder.path() / "five-keys.txt", bytes) && ok; });
  if (!ok) state.SkipWithError("a save failed");
}
BENCHMARK(BM_SaveFiveChangedKeysOf500)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
