#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/static_data/document_reader.h"
#include "core/static_data/static_data_loader.h"
#include "platform/engine/game_object.h"

namespace {

const tri::StaticDocuments& Documents() {
  static const tri::StaticDocuments documents = tri::ReadStaticDocuments(TRI_GAMEDATA_DIR);
  return documents;
}

std::vector<const tri::StaticDocument*> AllDocuments() {
  const tri::StaticDocuments& d = Documents();
  return {&d.trainings, &d.proSeriesTrainings, &d.trials,        &d.improvements, &d.equipment, &d.flags,
          &d.events,    &d.eventsOld,          &d.specialEvents, &d.clubEvents};
}

// The ten shipped documents loaded into fresh catalogues, as the home scene does at its start.
// The home scene loads them once per start; this must stay well inside one frame (16 ms).
void BM_LoadAllShippedDocuments(benchmark::State& state) {
  tri::GameObject holder("StaticData");
  tri::AddStaticDataLoaders(holder, Documents());
  std::size_t bytes = 0;
  for (const auto* document : AllDocuments()) bytes += document->text ? document->text->size() : 0;
  for (auto _ : state) {
    tri::StaticCatalogues catalogues;
    for (const auto& component : holder.components()) {
      const bool read = dynamic_cast<const tri::StaticDataLoader&>(*component).LoadInto(catalogues);
      if (!read) state.SkipWithError("a shipped document did not load");
    }
    benchmark::DoNotOptimize(catalogues.TrialAData.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LoadAllShippedDocuments)->Unit(benchmark::kMicrosecond);

// pugixml's own parse of the same ten texts, with the same options: the floor under the loaders.
void BM_BareParseOfShippedDocuments(benchmark::State& state) {
  const auto documents = AllDocuments();
  std::size_t bytes = 0;
  for (const auto* document : documents) bytes += document->text ? document->text->size() : 0;
  for (auto _ : state) {
    for (const auto* document : documents) {
      if (!document->text) continue;
      pugi::xml_document parsed;
      const auto result = parsed.load_buffer(document->text->data(), document->text->size(), tri::kParseOptions);
      benchmark::DoNotOptimize(result.status);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_BareParseOfShippedDocuments)->Unit(benchmark::kMicrosecond);

}  // namespace
