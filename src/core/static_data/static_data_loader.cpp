/*
 * Carries the shipped XML from disk into the game's catalogues in three steps: the files are read
 * into text or an error, each document is handed to its own loader component, and each loader then
 * parses its text into the registered HomeUI's catalogues. A file that could not be read does not
 * stop the reading step; its error travels with the document and is logged when its loader runs. A
 * loader that fails does not keep the next ones from running.
 */
#include "core/static_data/static_data_loader.h"

#include <pugixml.hpp>

#include <vector>

#include "core/home_ui.h"
#include "platform/static_data/document_reader.h"
#include "platform/engine/debug_log.h"
#include "platform/text/text_file.h"

namespace tri {
namespace {

void ReadDocument(const std::filesystem::path& folder, StaticDocument& document) {
  TextFileRead read = ReadTextFile(folder / document.fileName, kMaxGameDataFileBytes);
  document.text = std::move(read.content);
  document.readError = std::move(read.error);
}

}  // namespace

StaticDocuments ReadStaticDocuments(const std::filesystem::path& gamedata_folder) {
  StaticDocuments documents;
  // The loop takes pointers so that ReadDocument fills the members of the object returned below,
  // not copies of them.
  for (StaticDocument* document : {&documents.trainings, &documents.proSeriesTrainings, &documents.trials,
                                   &documents.improvements, &documents.equipment, &documents.flags, &documents.events,
                                   &documents.eventsOld, &documents.specialEvents, &documents.clubEvents}) {
    ReadDocument(gamedata_folder, *document);
  }
  return documents;
}

void StaticDataLoader::Assign(const StaticDocument& document) {
  GameData = document.text;
  documentName = document.fileName;
  readError = document.readError;
}

bool StaticDataLoader::LoadInto(StaticCatalogues& catalogues) const {
  if (!GameData) {
    // The reason reads after the file's name: "trials.xml not found".
    Log("static data: " + documentName + " " + readError + "; its catalogue stays empty");
    return false;
  }
  // The reader is given the file name because the two messages below log its error() without
  // adding a name.
  DocumentReader reader(documentName, *GameData);
  pugi::xml_document document;
  if (!reader.Parse(document)) {
    Log("static data: " + reader.error() + "; its catalogue stays empty");
    return false;
  }
  if (!Read(document, reader, catalogues)) {
    Log("static data: " + reader.error() + "; the loader stopped there, keeping the records before it");
    return false;
  }
  return true;
}

void StaticDataLoader::LoadData() {
  // The target is looked up at call time, so HomeUI has to be registered before the loaders run.
  if (HomeUI::instance == nullptr) {
    Log("static data: " + documentName + ": no controller to load into");
    return;
  }
  if (LoadInto(HomeUI::instance->catalogues)) RaiseLoadDataComplete();
}

// The order of these lines is the order of loading, and Assign has to come before LoadData, which
// only uses the text already stored.
void AddStaticDataLoaders(GameObject& holder, const StaticDocuments& documents) {
  holder.AddComponent<LoadTraindata>().Assign(documents.trainings);
  holder.AddComponent<LoadTraindata21>().Assign(documents.proSeriesTrainings);
  holder.AddComponent<LoadTrialdata>().Assign(documents.trials);
  holder.AddComponent<LoadImprovedata>().Assign(documents.improvements);
  holder.AddComponent<LoadEquip>().Assign(documents.equipment);
  holder.AddComponent<LoadFlagdata>().Assign(documents.flags);
  holder.AddComponent<LoadEventsdata>().Assign(documents.events);
  holder.AddComponent<LoadEventsdataOld>().Assign(documents.eventsOld);
  holder.AddComponent<LoadEvents21data>().Assign(documents.specialEvents);
  holder.AddComponent<LoadEventClubsdata>().Assign(documents.clubEvents);
}

void RunStaticDataLoaders(const GameObject& holder) {
  // Taken first: a completion handler may add components to the holder while the loaders run.
  std::vector<StaticDataLoader*> loaders;
  for (const auto& component : holder.components()) {
    // Components of other kinds give null and are skipped.
    if (auto* loader = dynamic_cast<StaticDataLoader*>(component.get())) loaders.push_back(loader);
  }
  for (StaticDataLoader* loader : loaders) loader->LoadData();
}

}  // namespace tri
