// The documents of events, special events, club events, equipment and country flags.
#include <pugixml.hpp>

#include <array>

#include "core/static_data/record_reading.h"
#include "core/static_data/static_data_loader.h"

namespace tri {
namespace {

using K = ValueKind;
using RegularEvent = EventsManager;
using SpecialEvent = Events21Manager;
using ClubEvent = EventClubsManager;
using Equip = EquipManager;
using CountryFlag = FlagManager;

// Each row ties an element name to the kind of its value and to the member that receives it, so
// the names in the document and in the record may differ: "Level" lands in reputation and "Day" in
// dia. Members without a row, such as prestige and seconds, get nothing from this table.
constexpr auto kEventFields = std::to_array<FieldSpec<RegularEvent>>({
    {"Day", K::Integer, &RegularEvent::dia},
    {"Name", K::Text, &RegularEvent::titulo1},
    {"idEvent", K::Integer, &RegularEvent::idEvent},
    {"idTrial", K::Integer, &RegularEvent::idTrial},
    {"Level", K::Integer, &RegularEvent::reputation},
    {"Type1", K::Integer, &RegularEvent::type1},
    {"Type2", K::Integer, &RegularEvent::type2},
    {"WC", K::Integer, &RegularEvent::wc},
});

// The old format names the day "Date" and the level "Reputation", has four names and pictures,
// and writes its prestige as an integer.
constexpr auto kOldEventFields = std::to_array<FieldSpec<RegularEvent>>({
    {"Date", K::Integer, &RegularEvent::dia},
    {"Name1", K::Text, &RegularEvent::titulo1},
    {"Name2", K::Text, &RegularEvent::titulo2},
    {"Name3", K::Text, &RegularEvent::titulo3},
    {"Name4", K::Text, &RegularEvent::titulo4},
    {"Image1", K::Text, &RegularEvent::image1},
    {"Image2", K::Text, &RegularEvent::image2},
    {"Image3", K::Text, &RegularEvent::image3},
    {"Image4", K::Text, &RegularEvent::image4},
    {"idEvent", K::Integer, &RegularEvent::idEvent},
    {"idTrial", K::Integer, &RegularEvent::idTrial},
    {"Prestige", K::IntegerAsDecimal, &RegularEvent::prestige},
    {"Reputation", K::Integer, &RegularEvent::reputation},
});

// A special event has four day elements where a regular one has a single "Day". With the
// four-month cycle of the record, June uses Day2, because months 2, 6 and 10 share dia2. There is
// no row for a level or for "WC", so this table leaves reputation and wc alone.
constexpr auto kEvent21Fields = std::to_array<FieldSpec<SpecialEvent>>({
    {"Day1", K::Integer, &SpecialEvent::dia1},
    {"Day2", K::Integer, &SpecialEvent::dia2},
    {"Day3", K::Integer, &SpecialEvent::dia3},
    {"Day4", K::Integer, &SpecialEvent::dia4},
    {"Name", K::Text, &SpecialEvent::titulo1},
    {"idEvent", K::Integer, &SpecialEvent::idEvent},
    {"idTrial", K::Integer, &SpecialEvent::idTrial},
    {"Type1", K::Integer, &SpecialEvent::type1},
    {"Type2", K::Integer, &SpecialEvent::type2},
});

// Prestige and Reputation are read as decimals here because both members are floats in this
// record, while a regular event keeps its reputation as an integer. idEvent has no row; the loader
// numbers it while reading.
constexpr auto kClubEventFields = std::to_array<FieldSpec<ClubEvent>>({
    {"Date", K::Integer, &ClubEvent::date},
    {"idClubTrial", K::Integer, &ClubEvent::idClubTrial},
    {"Name", K::Text, &ClubEvent::eventClubName},
    {"idTrial", K::Integer, &ClubEvent::idTrial},
    {"Prestige", K::Decimal, &ClubEvent::prestige},
    {"TrialType", K::Integer, &ClubEvent::trialType},
    {"Reputation", K::Decimal, &ClubEvent::reputation},
    {"Athletes", K::Integer, &ClubEvent::athletes},
    {"Need", K::Integer, &ClubEvent::need},
    {"Image1", K::Text, &ClubEvent::image1},
    {"Image2", K::Text, &ClubEvent::image2},
    {"Image3", K::Text, &ClubEvent::image3},
    {"Image4", K::Text, &ClubEvent::image4},
});

// The first effect's elements carry no digit, unlike the second's and third's.
constexpr auto kEquipFields = std::to_array<FieldSpec<Equip>>({
    {"Name", K::Text, &Equip::titulo},
    {"idEquip", K::Integer, &Equip::idEquip},
    {"EquipType", K::Integer, &Equip::EquipType},
    {"EquipImg", K::Text, &Equip::EquipImg},
    {"RewardType", K::Integer, &Equip::typereward1},
    {"RewardType2", K::Integer, &Equip::typereward2},
    {"RewardType3", K::Integer, &Equip::typereward3},
    {"RewardEffect", K::Decimal, &Equip::pointreward1},
    {"RewardEffect2", K::Decimal, &Equip::pointreward2},
    {"RewardEffect3", K::Decimal, &Equip::pointreward3},
    {"EquipMin", K::Integer, &Equip::EquipMin},
    {"EquipMax", K::Integer, &Equip::EquipMax},
});

// SName is the value kept as the player's flag, while Flag only names the picture, so the two must
// not be swapped.
constexpr auto kFlagFields = std::to_array<FieldSpec<CountryFlag>>({
    {"Name", K::Text, &CountryFlag::titulo},
    {"idFlag", K::Integer, &CountryFlag::idFlag},
    {"SName", K::Text, &CountryFlag::SName},
    {"Flag", K::Text, &CountryFlag::Flag},
});

// Shared steps of the three loaders whose events need no numbering. Table, list and sort key must
// all belong to the same Record, and the key must be a 32-bit integer member, or the call does not
// compile.
template <typename Record, std::size_t N>
bool LoadEvent(const pugi::xml_document& document, DocumentReader& reader, const FieldTable<Record, N>& table,
               RecordList<Record>& list, std::int32_t Record::*sort_key, std::int32_t& counter) {
  // A failed read leaves before the sort and the count, so counter keeps the value it had.
  if (!ReadRecords(document, "Event", reader, table, list)) return false;
  SortByKey(list, sort_key);
  counter = static_cast<std::int32_t>(list.size());
  return true;
}

}  // namespace

bool LoadEventsdata::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  return LoadEvent(document, reader, kEventFields, into.EventsListData, &RegularEvent::dia, into.eventCounter);
}

bool LoadEventsdataOld::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  // The old format has its own list but writes the same eventCounter as the current format and the
  // special events. The last successful load decides its value: 30 current events followed by 12
  // old ones leave 12.
  return LoadEvent(document, reader, kOldEventFields, into.EventsListDataOld, &RegularEvent::dia, into.eventCounter);
}

bool LoadEvents21data::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  // Sorted by id and not by day, since an event has four days and no single one of them orders the
  // list for every month.
  return LoadEvent(document, reader, kEvent21Fields, into.Events21ListData, &SpecialEvent::idEvent, into.eventCounter);
}

// LoadEvent takes no per-record callback, so the same steps are written out here with the
// numbering added.
bool LoadEventClubsdata::Read(const pugi::xml_document& document, DocumentReader& reader,
                              StaticCatalogues& into) const {
  // The document has no id element for its events: each keeps its place in the document, from
  // 1, through the sort.
  const bool read = ReadRecords(document, "Event", reader, kClubEventFields, into.EventClubsListData,
                                [](ClubEvent& record, std::int32_t n) { record.idEvent = n; });
  if (!read) return false;
  // Numbering has to be finished before this sort. With dates 20 and 5 in document order the
  // records hold idEvent 1 and 2, and sorting by date can change their places, so idEvent is no
  // index into the sorted list.
  SortByKey(into.EventClubsListData, &ClubEvent::date);
  into.eventclubCounter = static_cast<std::int32_t>(into.EventClubsListData.size());
  return true;
}

bool LoadEquip::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  if (!ReadRecords(document, "Equip", reader, kEquipFields, into.EquipListData)) return false;
  // The array is built from the list, so the read must come first. The count below is then taken
  // from the array, not from the list.
  BuildArray(into.EquipListData, into.EquipAData);
  into.equipCounter = static_cast<std::int32_t>(into.EquipAData.size());
  return true;
}

bool LoadFlagdata::Read(const pugi::xml_document& document, DocumentReader& reader, StaticCatalogues& into) const {
  // Flags are neither sorted nor counted, so the result of the read is the result of the loader.
  return ReadRecords(document, "Flags", reader, kFlagFields, into.FlagData);
}

}  // namespace tri
