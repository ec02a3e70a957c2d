#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/home_state.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace pugi {
class xml_document;
}

namespace tri {

class DocumentReader;

// One static document as the game ships it: its file name (for the log) and its text, which is
// absent when the file could not be read (then `readError` says why, to follow the name).
struct StaticDocument {
  explicit StaticDocument(std::string file_name = {}) : fileName(std::move(file_name)) {}

  std::string fileName;
  std::optional<std::string> text;
  std::string readError;
};

// The ten documents of the static game data, one per loader.
struct StaticDocuments {
  StaticDocument trainings{"trainings.xml"};
  StaticDocument proSeriesTrainings{"pro_series_trainings.xml"};
  StaticDocument trials{"trials.xml"};
  StaticDocument improvements{"improvements.xml"};
  StaticDocument equipment{"equipment.xml"};
  StaticDocument flags{"flags.xml"};
  StaticDocument events{"events.xml"};
  StaticDocument eventsOld{"events_old.xml"};
  StaticDocument specialEvents{"events21.xml"};
  StaticDocument clubEvents{"club_events.xml"};
};

// Reads the ten documents from the game's data folder ("gamedata/" of the resources). A
// document that cannot be read is kept without text; its loader reports it.
StaticDocuments ReadStaticDocuments(const std::filesystem::path& gamedata_folder);

// The loading procedure every static document shares: a loader is a component of the home
// scene whose setting `GameData` is the document's text; `LoadData` parses it and fills the
// loader's own record list (and array and counter) of the registered controller.
//
// The documents ship with the game, so a fault in one is the game's own: a document that is
// missing or not well-formed, or a number element whose content does not read as its kind,
// stops that loader where it is, with a line in the debug log naming the document and the
// element. The records completed before it stay; nothing after it is read; the completion
// notification is not raised. The other loaders go on.
class StaticDataLoader : public Component {
 public:
  std::optional<std::string> GameData;
  std::string documentName;  // the file the text came from, for the log
  std::string readError;     // why there is no text

  // Reads the document into the registered controller's catalogues, then raises the loader's
  // completion notification when it read to the end.
  void LoadData();
  // The same into any set of catalogues; true when the loader read the whole document.
  bool LoadInto(StaticCatalogues& catalogues) const;

  void Assign(const StaticDocument& document);

 protected:
  // The loader's reading step and after-step; false when a value stopped it.
  virtual bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& catalogues) const = 0;
  virtual void RaiseLoadDataComplete() const = 0;
};

// The completion notification of a loader class: raised once after each LoadData that read its
// document to the end.
using LoadDataComplete = Event<>;

template <typename Self>
class StaticDataLoaderOf : public StaticDataLoader {
 public:
  static inline LoadDataComplete OnLoadDataComplete;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }

 protected:
  void RaiseLoadDataComplete() const override { OnLoadDataComplete.Invoke(); }
};

// General trainings: groups of trainings into TrainListData, TrainAData and trainCounter.
class LoadTraindata final : public StaticDataLoaderOf<LoadTraindata> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Pro Series trainings: the same format into Train21ListData and Train21AData, no counter.
class LoadTraindata21 final : public StaticDataLoaderOf<LoadTraindata21> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Trials: groups of trials, each with up to three legs, into TrialListData, TrialAData, trialCounter.
class LoadTrialdata final : public StaticDataLoaderOf<LoadTrialdata> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Improvements: every "Improve" element into ImproveListData, ImproveAData, improveCounter.
class LoadImprovedata final : public StaticDataLoaderOf<LoadImprovedata> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Equipment: every "Equip" element into EquipListData, EquipAData, equipCounter.
class LoadEquip final : public StaticDataLoaderOf<LoadEquip> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Country flags: every "Flags" element into FlagData.
class LoadFlagdata final : public StaticDataLoaderOf<LoadFlagdata> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Regular events: every "Event" element into EventsListData, sorted by day.
class LoadEventsdata final : public StaticDataLoaderOf<LoadEventsdata> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Regular events of the old format into EventsListDataOld, sorted by day.
class LoadEventsdataOld final : public StaticDataLoaderOf<LoadEventsdataOld> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Special events into Events21ListData, sorted by id.
class LoadEvents21data final : public StaticDataLoaderOf<LoadEvents21data> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};
// Club events into EventClubsListData, numbered in document order, sorted by day.
class LoadEventClubsdata final : public StaticDataLoaderOf<LoadEventClubsdata> {
 protected:
  bool Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const override;
};

// Puts the ten loaders, with their documents, on `holder`.
void AddStaticDataLoaders(GameObject& holder, const StaticDocuments& documents);
// Runs LoadData of every loader on `holder`, in the order they were added.
void RunStaticDataLoaders(const GameObject& holder);

}  // namespace tri
