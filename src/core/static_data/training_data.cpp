// The documents of trainings, trials and improvements.
#include <pugixml.hpp>

#include <array>
#include <string_view>

#include "core/static_data/record_reading.h"
#include "core/static_data/static_data_loader.h"

namespace tri {
namespace {

using K = ValueKind;
using Train = TrainManager;
using Trial = TrialManager;
using Improve = ImproveManager;

// The group elements of the training and trial documents, by group number 1 to 4.
constexpr std::array<std::string_view, 4> kGroupElements = {"Natacion", "Ciclismo", "Running", "Others"};

// Element and member names often differ: typeTrain lands in TipoEntreno and RewardPoint1 in
// pointreward1. The group number in traintype has no row, as LoadGroupNodes sets it from the
// enclosing group element.
constexpr auto kTrainFields = std::to_array<FieldSpec<Train>>({
    {"Name", K::Text, &Train::titulo},
    {"idTrain", K::Integer, &Train::idTrain},
    {"typeTrain", K::Integer, &Train::TipoEntreno},
    {"Energy", K::Integer, &Train::energia},
    {"Seconds", K::Integer, &Train::seconds},
    {"RewardType1", K::Integer, &Train::typereward1},
    {"RewardType2", K::Integer, &Train::typereward2},
    {"RewardType3", K::Integer, &Train::typereward3},
    {"RewardPoint1", K::Decimal, &Train::pointreward1},
    {"RewardPoint2", K::Decimal, &Train::pointreward2},
    {"RewardPoint3", K::Decimal, &Train::pointreward3},
    {"Level", K::Integer, &Train::level},
    {"Cost", K::Integer, &Train::cost},
});

// The thirteen elements of one leg of a trial, into the fields of leg 1, 2 or 3.
using LegTable = FieldTable<Trial, 13>;
using TrialInt = std::int32_t Trial::*;
using TrialFloat = float Trial::*;

// Builds the table of one leg from member pointers, so that the element names stand once and only
// the target members change. The arrays are matched by position: data[0] receives DataFor1 and
// weight[0] receives PorcFor1. A new leg element needs a row here, a higher size in LegTable and a
// member for each of the three legs.
constexpr LegTable LegFields(std::array<TrialInt, 5> data, std::array<TrialInt, 5> weight, TrialInt time,
                             TrialFloat best, TrialFloat factor) {
  return {{
      {"DataFor1", K::Integer, data[0]},
      {"DataFor2", K::Integer, data[1]},
      {"DataFor3", K::Integer, data[2]},
      {"DataFor4", K::Integer, data[3]},
      {"DataFor5", K::Integer, data[4]},
      {"PorcFor1", K::Integer, weight[0]},
      {"PorcFor2", K::Integer, weight[1]},
      {"PorcFor3", K::Integer, weight[2]},
      {"PorcFor4", K::Integer, weight[3]},
      {"PorcFor5", K::Integer, weight[4]},
      {"Time", K::Integer, time},
      {"Time5star", K::Decimal, best},
      {"Factor", K::Decimal, factor},
  }};
}

// The index is the leg number minus one: 0 writes the unprefixed members, 1 the p2 members and 2
// the p3 members. SetPartOpt and SetTrialOpt index by that rule, so reordering the entries would
// send values to the wrong leg.
constexpr std::array<LegTable, 3> kLegFields = {
    LegFields({&Trial::datafor1, &Trial::datafor2, &Trial::datafor3, &Trial::datafor4, &Trial::datafor5},
              {&Trial::porcfor1, &Trial::porcfor2, &Trial::porcfor3, &Trial::porcfor4, &Trial::porcfor5},
              &Trial::mediatime, &Trial::Time5star, &Trial::factor),
    LegFields({&Trial::p2datafor1, &Trial::p2datafor2, &Trial::p2datafor3, &Trial::p2datafor4, &Trial::p2datafor5},
              {&Trial::p2porcfor1, &Trial::p2porcfor2, &Trial::p2porcfor3, &Trial::p2porcfor4, &Trial::p2porcfor5},
              &Trial::p2mediatime, &Trial::p2Time5star, &Trial::p2factor),
    LegFields({&Trial::p3datafor1, &Trial::p3datafor2, &Trial::p3datafor3, &Trial::p3datafor4, &Trial::p3datafor5},
              {&Trial::p3porcfor1, &Trial::p3porcfor2, &Trial::p3porcfor3, &Trial::p3porcfor4, &Trial::p3porcfor5},
              &Trial::p3mediatime, &Trial::p3Time5star, &Trial::p3factor),
};

// A trial's own elements; its direct leg elements fill leg 1.
constexpr auto kTrialFields = std::to_array<FieldSpec<Trial>>({
    {"Name", K::Text, &Trial::titulo},
    {"idTrial", K::Integer, &Trial::idTrial},
    {"Prestige", K::Decimal, &Trial::prestige},
    {"Exp", K::Integer, &Trial::exp},
    {"Part", K::Flag, &Trial::part},
    {"BaseMoney", K::Integer, &Trial::basemoney},
    {"lvgen", K::Integer, &Trial::lvgen},
    {"lvatt1", K::Integer, &Trial::lvattr1},
    {"lvatt2", K::Integer, &Trial::lvattr2},
    {"lvatt3", K::Integer, &Trial::lvattr3},
    {"lvatt4", K::Integer, &Trial::lvattr4},
    {"lvatt5", K::Integer, &Trial::lvattr5},
    {"lvatt6", K::Integer, &Trial::lvattr6},
    {"lvatt7", K::Integer, &Trial::lvattr7},
});

// RewardEffect1 to RewardEffect3 fill pointreward1 to pointreward3. RemLvl has no row;
// LoadImprovedata::Read sets it once the records are read.
constexpr auto kImproveFields = std::to_array<FieldSpec<Improve>>({
    {"Name", K::Text, &Improve::titulo},
    {"idImprove", K::Integer, &Improve::idImprove},
    {"ImproveType", K::Integer, &Improve::ImproveType},
    {"lvmax", K::Integer, &Improve::lvmax},
    {"RewardType1", K::Integer, &Improve::typereward1},
    {"RewardType2", K::Integer, &Improve::typereward2},
    {"RewardType3", K::Integer, &Improve::typereward3},
    {"RewardEffect1", K::Decimal, &Improve::pointreward1},
    {"RewardEffect2", K::Decimal, &Improve::pointreward2},
    {"RewardEffect3", K::Decimal, &Improve::pointreward3},
    {"TrainingTime", K::Integer, &Improve::traintime},
    {"PorcTime", K::Integer, &Improve::porctime},
    {"BaseMoney", K::Integer, &Improve::basemoney},
    {"BaseTime", K::Integer, &Improve::basetime},
    {"ImproveImg", K::Text, &Improve::ImproveImg},
    {"SimultaneousTrain", K::Integer, &Improve::SimultaneousTrain},
    {"Prizetype", K::Integer, &Improve::Prizetype},
    {"PorcPrize", K::Integer, &Improve::PorcPrize},
    {"lvstart", K::Integer, &Improve::lvstart},
});

bool SetTrainOpt(DocumentReader& reader, Train& record, pugi::xml_node child) {
  return reader.Apply(kTrainFields, record, child);
}

// A child of a leg element: the values of leg `leg` (from 1). A trial has three legs; the
// elements of any later one are not read.
bool SetPartOpt(DocumentReader& reader, Trial& record, pugi::xml_node child, int leg) {
  // Returning true skips the value without stopping the loader. The check also keeps the index
  // below in range: legs 1 to 3 become 0 to 2.
  if (leg < 1 || leg > static_cast<int>(kLegFields.size())) return true;
  return reader.Apply(kLegFields[static_cast<std::size_t>(leg - 1)], record, child);
}

// A child of a trial: its own values, a leg-1 value, or a leg element ("Parts"), which fills
// the next leg in turn.
bool SetTrialOpt(DocumentReader& reader, Trial& record, pugi::xml_node child, int& leg) {
  if (child.type() != pugi::node_element) return true;
  // Parts is the leg element, while Part, one letter shorter, is a flag of the trial itself and
  // goes through kTrialFields below.
  if (std::string_view(child.name()) == "Parts") {
    for (pugi::xml_node value = child.first_child(); value; value = value.next_sibling()) {
      if (!SetPartOpt(reader, record, value, leg)) return false;
    }
    // The leg moves on even after an empty element: with three of them, the second empty, the
    // values go to legs 1 and 3.
    ++leg;
    return true;
  }
  // Both tables see the child; no name stands in both, and a table ignores a name it does not
  // know. Leg 1 has two sources: a direct Time and one inside the first Parts element both reach
  // mediatime, and the later in the document stays.
  return reader.Apply(kTrialFields, record, child) && reader.Apply(kLegFields[0], record, child);
}

// Every child element of a group element is one record of that group, whatever its name. After
// each group element the array is rebuilt over the whole list, so a loader that stops keeps the
// array of the groups it completed.
template <typename Record, typename Fill>
bool LoadGroupNodes(pugi::xml_node group, std::int32_t group_number, std::int32_t Record::*group_field,
                    RecordList<Record>& list, RecordList<Record>& array, std::int32_t* counter, Fill&& fill) {
  for (pugi::xml_node element = group.first_child(); element; element = element.next_sibling()) {
    if (element.type() != pugi::node_element) continue;
    auto record = std::make_shared<Record>();
    // A record with a failing value is dropped here, while the earlier records of this group are
    // already in the list but not yet in the array.
    if (!fill(*record, element)) return false;
    (*record).*group_field = group_number;
    list.push_back(std::move(record));
  }
  // The array shares its record objects with the list, and apos is set anew on all of them.
  // Starting from an empty list, groups of 5 and then 3 records give positions 0 to 4, then 0 to
  // 7, and the counter goes from 5 to 8.
  BuildArray(list, array);
  if (counter != nullptr) *counter = static_cast<std::int32_t>(array.size());
  return true;
}

// Groups 1 to 4 in turn, each group's elements in document order: the array is ordered by
// group whatever order the group elements have in the document.
template <typename Record, typename Fill>
bool LoadGroups(const pugi::xml_document& document, std::int32_t Record::*group_field, RecordList<Record>& list,
                RecordList<Record>& array, std::int32_t* counter, Fill&& fill) {
  // groups[g] holds the elements named kGroupElements[g], so g + 1 is the stored group number:
  // Running, at index 2, is group 3. A group name may occur several times, and its elements are
  // loaded in turn. Without a single group element, neither the array nor the counter is touched.
  const auto groups = CollectElementsNamed(document, kGroupElements);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const pugi::xml_node group : groups[g]) {
      if (!LoadGroupNodes(group, static_cast<std::int32_t>(g + 1), group_field, list, array, counter, fill))
        return false;
    }
  }
  return true;
}

// Serves both training loaders; a null counter means that no count is stored.
bool LoadTrain(const pugi::xml_document& document, DocumentReader& reader, RecordList<Train>& list,
               RecordList<Train>& array, std::int32_t* counter) {
  return LoadGroups(document, &Train::traintype, list, array, counter, [&](Train& record, pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (!SetTrainOpt(reader, record, child)) return false;
    }
    return true;
  });
}

}  // namespace

bool LoadTraindata::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  return LoadTrain(document, reader, into.TrainListData, into.TrainAData, &into.trainCounter);
}

bool LoadTraindata21::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  return LoadTrain(document, reader, into.Train21ListData, into.Train21AData, nullptr);
}

bool LoadTrialdata::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  return LoadGroups(document, &Trial::trialtype, into.TrialListData, into.TrialAData, &into.trialCounter,
                    [&](Trial& record, pugi::xml_node element) {
                      // The count starts at 1 again for each trial and is passed by reference, as
                      // SetTrialOpt advances it; a copy would put all Parts elements into leg 1.
                      int leg = 1;
                      for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
                        if (!SetTrialOpt(reader, record, child, leg)) return false;
                      }
                      return true;
                    });
}

bool LoadImprovedata::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  // On a stop the list keeps the records read so far, but the array and the counter stay as they
  // were, since they are set only after a full read.
  if (!ReadRecords(document, "Improve", reader, kImproveFields, into.ImproveListData)) return false;
  BuildArray(into.ImproveListData, into.ImproveAData);
  // The list points to the same objects, so its records show -1 too.
  for (const auto& record : into.ImproveAData) record->RemLvl = -1;
  into.improveCounter = static_cast<std::int32_t>(into.ImproveAData.size());
  return true;
}

}  // namespace tri
