/*
 * Feeds small XML documents to the static data loaders and checks the records, arrays and counters
 * they leave in a StaticCatalogues. Most tests go through Load, which runs a single loader over
 * text held in memory. The last test writes real files and follows the longer path:
 * ReadStaticDocuments, then AddStaticDataLoaders, then LoadInto on each component. Apart from that
 * test, a catalogue serves one load only, so a counter still at -1 or an empty array shows that
 * this loader never got as far as setting it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/static_data/static_data_loader.h"
#include "platform/engine/debug_log.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

template <typename Loader>
bool Load(const std::string& text, StaticCatalogues& into, const std::string& name = "fixture.xml") {
  Loader loader;
  loader.GameData = text;
  loader.documentName = name;
  return loader.LoadInto(into);
}

// Reduces the records to their ids, so that one comparison checks both which records are present
// and their order.
std::vector<int> TrainIds(const RecordList<TrainManager>& list) {
  std::vector<int> ids;
  for (const auto& r : list) ids.push_back(r->idTrain);
  return ids;
}

// Group order wins over document order: Natacion is 1, Ciclismo 2, Running 3 and Others 4. The two
// Natacion groups are joined in document order, giving 1, 2, 3, then 5 from Ciclismo, and 7 comes
// last although it stands first in the text.
TEST(GroupDocuments, RecordsComeFromGroupElementsAtAnyDepthOrderedByGroup) {
  // "Others" first, a group nested deep inside an unrelated element, two "Natacion" groups,
  // records of any element name, and text and comments between them.
  const std::string doc = R"(<Root>
    <Others><Gym><idTrain>7</idTrain></Gym></Others>
    <Block><Deeper><Ciclismo><X><idTrain>5</idTrain></X>text<!-- note --></Ciclismo></Deeper></Block>
    <Natacion><A><idTrain>1</idTrain></A><B><idTrain>2</idTrain></B></Natacion>
    <Running/>
    <Natacion><C><idTrain>3</idTrain></C></Natacion>
  </Root>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadTraindata>(doc, c));
  EXPECT_EQ(TrainIds(c.TrainAData), (std::vector<int>{1, 2, 3, 5, 7}));
  EXPECT_EQ(c.TrainAData, c.TrainListData);  // the same records, in the same order
  // The counter covers the records of all groups together; the empty Running element adds nothing
  // to it.
  EXPECT_EQ(c.trainCounter, 5);
  // Group number 3 is absent because Running holds no record; the numbers belong to the group
  // names and do not close up over an empty group.
  const int groups[] = {1, 1, 1, 2, 4};
  for (int i = 0; i < 5; ++i) {
    // apos is the index in the ordered array, not the place in the document: training 7 is read
    // from the first group in the text and still gets 4.
    EXPECT_EQ(c.TrainAData[i]->apos, i);
    EXPECT_EQ(c.TrainAData[i]->traintype, groups[i]);
  }
}

TEST(GroupDocuments, TrainingFieldsKeepTheLaterOfTwoValuesAndIgnoreOtherNames) {
  const std::string doc = R"(<R><Running><T>
      <Name>  Long Run </Name><idTrain>4</idTrain><typeTrain>2</typeTrain><Energy> 6 </Energy>
      <Seconds>600</Seconds><Seconds>900</Seconds><seconds>1</seconds><Level>+3</Level><Cost>-250</Cost>
      <RewardType1>3</RewardType1><RewardPoint1>2.5e1</RewardPoint1><RewardType3>8</RewardType3>
      <RewardPoint3> .75 </RewardPoint3><Unknown>x</Unknown>
    </T></Running></R>)";
  // The second Seconds replaces the first, so 900 stays. The lower-case "seconds" that follows
  // would make it 1 if names were matched without regard to case.
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadTraindata>(doc, c));
  ASSERT_EQ(c.TrainAData.size(), 1u);
  const TrainManager& t = *c.TrainAData[0];
  // Text keeps its surrounding spaces, while the numbers next to it, such as " 6 " for Energy, are
  // read without them.
  EXPECT_EQ(t.titulo, "  Long Run ");
  EXPECT_EQ(t.idTrain, 4);
  EXPECT_EQ(t.TipoEntreno, 2);
  EXPECT_EQ(t.energia, 6);
  EXPECT_EQ(t.seconds, 900);
  EXPECT_EQ(t.level, 3);
  EXPECT_EQ(t.cost, -250);
  EXPECT_EQ(t.typereward1, 3);
  // 2.5e1 and .75 are exact in binary, so plain equality is enough here.
  EXPECT_EQ(t.pointreward1, 25.0);
  // Reward slots are matched by the digit in the element name and not filled in sequence, so a
  // missing second reward leaves slot 2 at 0 and the third stays in slot 3.
  EXPECT_EQ(t.typereward2, 0);
  EXPECT_EQ(t.typereward3, 8);
  EXPECT_EQ(t.pointreward3, 0.75);
  // traintype comes from the enclosing group, Running, and is separate from the typeTrain element,
  // which went to TipoEntreno as 2.
  EXPECT_EQ(t.traintype, 3);
  EXPECT_EQ(t.notiid, "");
  EXPECT_FALSE(t.isStart);
}

// The group layout is the same as for the ordinary trainings, but the records go to the Train21
// lists. trainCounter must keep its -1, because it describes the ordinary list only.
TEST(GroupDocuments, ProSeriesTrainingsFillTheirOwnListsAndNoCounter) {
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadTraindata21>("<R><Ciclismo><T><idTrain>1</idTrain></T></Ciclismo></R>", c));
  EXPECT_EQ(c.Train21AData.size(), 1u);
  EXPECT_EQ(c.Train21ListData.size(), 1u);
  EXPECT_TRUE(c.TrainListData.empty());
  EXPECT_EQ(c.trainCounter, -1);
}

// The lower-case "natacion" is not a group name, so its trial is not read. That is no failure: the
// load returns true with nothing stored, and the counter is not set to 0.
TEST(GroupDocuments, ADocumentWithoutGroupsLeavesTheArrayUnsetAndTheCounterAtMinusOne) {
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadTrialdata>("<R><natacion><T><idTrial>1</idTrial></T></natacion></R>", c));
  EXPECT_TRUE(c.TrialListData.empty());
  EXPECT_TRUE(c.TrialAData.empty());
  EXPECT_EQ(c.trialCounter, -1);
}

// Each Parts element moves on to the next leg of its trial, and the fields of legs 2 and 3 carry
// the prefixes p2 and p3. A fourth Parts is skipped without reading its values, which is why "not
// even a number" does not stop the load.
TEST(TrialDocument, LegElementsFillLegsOneToThreeAndStartAgainForEveryTrial) {
  const std::string doc = R"(<R><Others>
    <T>
      <idTrial>9</idTrial><Part>1</Part><Time>100</Time><Factor>1.5</Factor><DataFor1>1</DataFor1>
      <Parts><Time>200</Time><DataFor1>2</DataFor1><PorcFor5>40</PorcFor5><Time5star>150.5</Time5star><Name>ignored</Name></Parts>
      <Parts><Time>300</Time><Factor>2.25</Factor><DataFor5>7</DataFor5></Parts>
      <Parts><Time>400</Time><PorcFor1>3</PorcFor1><Time5star>390</Time5star></Parts>
      <Parts><Time>not even a number</Time></Parts>
      <Name>Triple</Name>
    </T>
    <T><idTrial>10</idTrial><Parts><Time>50</Time></Parts></T>
  </Others></R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadTrialdata>(doc, c));
  ASSERT_EQ(c.TrialAData.size(), 2u);
  const TrialManager& t = *c.TrialAData[0];
  EXPECT_TRUE(t.part);
  EXPECT_EQ(t.titulo, "Triple");
  // The first leg element overrides the direct leg-1 values it names and keeps the others.
  EXPECT_EQ(t.mediatime, 200);
  // The direct DataFor1 set 1 first, then the first Parts replaced it with 2; Factor is missing
  // from that Parts, so the direct 1.5 survives below.
  EXPECT_EQ(t.datafor1, 2);
  EXPECT_EQ(t.porcfor5, 40);
  EXPECT_FLOAT_EQ(t.Time5star, 150.5f);
  EXPECT_FLOAT_EQ(t.factor, 1.5f);
  EXPECT_EQ(t.p2mediatime, 300);
  EXPECT_FLOAT_EQ(t.p2factor, 2.25f);
  EXPECT_EQ(t.p2datafor5, 7);
  EXPECT_EQ(t.p3mediatime, 400);
  EXPECT_EQ(t.p3porcfor1, 3);
  EXPECT_FLOAT_EQ(t.p3Time5star, 390.0f);
  // The next trial's first leg element is its leg 1 again.
  const TrialManager& u = *c.TrialAData[1];
  EXPECT_EQ(u.mediatime, 50);
  // The leg count must restart with each trial. If it ran on from the four Parts of the trial
  // before, this one would count as a fifth, its 50 would be skipped and mediatime would stay 0.
  EXPECT_EQ(u.p2mediatime, 0);
  // No element of the document gives this value; 1200 is what a trial holds when nothing sets its
  // seconds.
  EXPECT_EQ(u.seconds, 1200);
  EXPECT_EQ(u.trialtype, 4);
}

// The content is compared as text and not read as an integer: "01" and " 1" would both give 1 as
// numbers, yet leave the flag false. Other content, even empty, means false and does not stop the
// load.
TEST(TrialDocument, OnlyTheExactContentOneMakesAThreeLegTrial) {
  const struct {
    const char* content;
    bool part;
  } cases[] = {{"1", true}, {"true", false}, {"01", false}, {" 1", false}, {"1 ", false}, {"", false}, {"0", false}};
  for (const auto& c : cases) {
    StaticCatalogues catalogues;
    const std::string doc = std::string("<R><Running><T><Part>") + c.content + "</Part></T></Running></R>";
    ASSERT_TRUE(Load<LoadTrialdata>(doc, catalogues)) << c.content;
    // at(0) throws when the trial was not stored, so a missing record fails the test instead of
    // reading past the end.
    EXPECT_EQ(catalogues.TrialAData.at(0)->part, c.part) << '"' << c.content << '"';
  }
}

TEST(TrialDocument, TrialFieldsAreMatchedByExactName) {
  const std::string doc = R"(<R><Ciclismo><T>
      <idTrial>3</idTrial><Prestige>2.5</Prestige><Exp>40</Exp><BaseMoney>6</BaseMoney><lvgen>12</lvgen>
      <lvatt2>9</lvatt2><lvatt7>4</lvatt7><LvGen>99</LvGen><time>5</time><PorcFor2>30</PorcFor2>
    </T></Ciclismo></R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadTrialdata>(doc, c));
  const TrialManager& t = *c.TrialAData.at(0);
  EXPECT_FLOAT_EQ(t.prestige, 2.5f);
  EXPECT_EQ(t.exp, 40);
  EXPECT_EQ(t.basemoney, 6);
  // LvGen comes later and holds 99, so 12 shows that it was taken for a different name and not for
  // a second value.
  EXPECT_EQ(t.lvgen, 12);
  // The elements are spelled lvatt and the fields lvattr; the digit links the two.
  EXPECT_EQ(t.lvattr2, 9);
  EXPECT_EQ(t.lvattr7, 4);
  // Only "Time" sets this field. The lower-case "time" with 5 is ignored, so the value stays 0.
  EXPECT_EQ(t.mediatime, 0);
  EXPECT_EQ(t.porcfor2, 30);
}

// Improvements have no groups: an Improve directly under the root and one inside Tab both count,
// in document order.
TEST(ImprovementDocument, EveryImproveElementAtAnyDepthIsOneImprovement) {
  const std::string doc = R"(<R><Improve><idImprove>1</idImprove><ImproveType>1</ImproveType><lvmax>50</lvmax>
      <RewardType1>4</RewardType1><RewardEffect1>1.5</RewardEffect1><ImproveImg>Coach</ImproveImg>
      <Prizetype>2</Prizetype><PorcPrize>3</PorcPrize><lvstart>1</lvstart><BaseTime>2</BaseTime></Improve>
    <Tab><Improve><idImprove>2</idImprove><TrainingTime>5</TrainingTime><SimultaneousTrain>2</SimultaneousTrain></Improve></Tab>
  </R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadImprovedata>(doc, c));
  ASSERT_EQ(c.ImproveAData.size(), 2u);
  EXPECT_EQ(c.improveCounter, 2);
  const ImproveManager& a = *c.ImproveAData[0];
  EXPECT_EQ(a.lvmax, 50);
  EXPECT_EQ(a.typereward1, 4);
  EXPECT_FLOAT_EQ(a.pointreward1, 1.5f);
  EXPECT_EQ(a.ImproveImg, "Coach");
  EXPECT_EQ(a.Prizetype, 2);
  EXPECT_EQ(a.PorcPrize, 3);
  EXPECT_EQ(a.lvstart, 1);
  EXPECT_EQ(a.basetime, 2);
  EXPECT_EQ(c.ImproveAData[1]->traintime, 5);
  EXPECT_EQ(c.ImproveAData[1]->SimultaneousTrain, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(c.ImproveAData[i]->apos, i);
    // Neither value comes from the document; they are the state in which each improvement starts.
    EXPECT_EQ(c.ImproveAData[i]->RemLvl, -1);
    EXPECT_TRUE(c.ImproveAData[i]->CanUpdate);
  }

  // Without any Improve element the counter becomes 0, whereas a grouped document without groups
  // leaves its counter at -1. The lower-case "improve" does not count as a record.
  StaticCatalogues none;
  ASSERT_TRUE(Load<LoadImprovedata>("<R><improve/></R>", none));
  EXPECT_TRUE(none.ImproveAData.empty());
  EXPECT_EQ(none.improveCounter, 0);
}

TEST(EventDocuments, RegularEventsAreSortedByDayAndKeepEveryEventOfADay) {
  const std::string doc = R"(<R>
    <Event><Day>5</Day><idEvent>1</idEvent><Name>Five</Name><Level>3</Level><WC>1</WC><Type1>2</Type1></Event>
    <Event><Day>2</Day><idEvent>2</idEvent><idTrial>30</idTrial></Event>
    <Event><Day>5</Day><idEvent>3</idEvent><Prestige>4</Prestige><Name1>old</Name1></Event>
  </R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadEventsdata>(doc, c));
  ASSERT_EQ(c.EventsListData.size(), 3u);
  EXPECT_EQ(c.EventsListData[0]->idEvent, 2);
  EXPECT_EQ(c.EventsListData[0]->idTrial, 30);
  // Events 1 and 3 share day 5. They are compared as a set because the test does not fix the order
  // within a day, only that neither replaces the other.
  std::set<int> day_five{c.EventsListData[1]->idEvent, c.EventsListData[2]->idEvent};
  EXPECT_EQ(day_five, (std::set<int>{1, 3}));
  EXPECT_EQ(c.eventCounter, 3);
  for (const auto& e : c.EventsListData) {
    EXPECT_EQ(e->seconds, 1800);
    EXPECT_EQ(e->prestige, 0.0f);  // the current format has no prestige and one name
    EXPECT_EQ(e->titulo2, "");
    if (e->idEvent == 1) {
      EXPECT_EQ(e->titulo1, "Five");
      // Reputation is filled from the element Level in this format.
      EXPECT_EQ(e->reputation, 3);
      EXPECT_EQ(e->wc, 1);
      EXPECT_EQ(e->type1, 2);
    }
  }
}

// The day comes from Date here, and Prestige is read as an integer although the field is a float:
// 3 becomes 3.0, while 2.5 in the second document stops the loader.
TEST(EventDocuments, OldFormatReadsFourNamesAndAnIntegerPrestige) {
  const std::string doc = R"(<R><Event><Date>7</Date><Name1>a</Name1><Name4>d</Name4><Image2>p2</Image2>
      <idEvent>4</idEvent><Prestige>3</Prestige><Reputation>2</Reputation><Type1>9</Type1><WC>1</WC></Event></R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadEventsdataOld>(doc, c));
  const EventsManager& e = *c.EventsListDataOld.at(0);
  EXPECT_EQ(e.dia, 7);
  EXPECT_EQ(e.titulo1, "a");
  EXPECT_EQ(e.titulo4, "d");
  EXPECT_EQ(e.image2, "p2");
  EXPECT_FLOAT_EQ(e.prestige, 3.0f);
  EXPECT_EQ(e.reputation, 2);
  EXPECT_EQ(e.type1, 0);  // the old format has no badges
  EXPECT_EQ(e.wc, 0);
  EXPECT_TRUE(c.EventsListData.empty());

  StaticCatalogues half;
  ScopedLogCapture log;
  EXPECT_FALSE(Load<LoadEventsdataOld>("<R><Event><Date>1</Date><Prestige>2.5</Prestige></Event></R>", half));
  // The event whose Prestige failed is dropped as a whole, even though its Date had already been
  // read.
  EXPECT_TRUE(half.EventsListDataOld.empty());
}

TEST(EventDocuments, SpecialEventsAreSortedById) {
  const std::string doc = R"(<R><Event><idEvent>8</idEvent><Day1>3</Day1><Day4>21</Day4><Type2>1</Type2></Event>
      <Event><idEvent>2</idEvent><Name>Two</Name><idTrial>30</idTrial></Event></R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadEvents21data>(doc, c));
  ASSERT_EQ(c.Events21ListData.size(), 2u);
  // Sorting by idEvent puts 2 before 8, so the event with the days 3 and 21 is found at index 1.
  EXPECT_EQ(c.Events21ListData[0]->idEvent, 2);
  EXPECT_EQ(c.Events21ListData[0]->titulo1, "Two");
  EXPECT_EQ(c.Events21ListData[1]->dia1, 3);
  EXPECT_EQ(c.Events21ListData[1]->dia4, 21);
  EXPECT_EQ(c.Events21ListData[1]->type2, 1);
  EXPECT_EQ(c.Events21ListData[1]->seconds, 1800);
  // This is the same counter that the regular events set; the special events have none of their
  // own.
  EXPECT_EQ(c.eventCounter, 2);
}

// idEvent is the position in the document counted from 1, and it is given before the sort by Date.
// Trial 103 stands third with date 3, so it moves to the front and still has idEvent 3.
TEST(EventDocuments, ClubEventsKeepTheirDocumentPositionThroughTheSort) {
  const std::string doc = R"(<R>
    <Event><Date>10</Date><idClubTrial>101</idClubTrial></Event>
    <Event><Date>20</Date><idClubTrial>102</idClubTrial></Event>
    <Event><Date>3</Date><idClubTrial>103</idClubTrial><Prestige>2.5</Prestige><Reputation> 1.5 </Reputation>
      <Athletes>8</Athletes><Need>4</Need><TrialType>3</TrialType><Name>Relay</Name><Image3>poster</Image3></Event>
  </R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadEventClubsdata>(doc, c));
  ASSERT_EQ(c.EventClubsListData.size(), 3u);
  const EventClubsManager& first = *c.EventClubsListData[0];
  EXPECT_EQ(first.idClubTrial, 103);
  EXPECT_EQ(first.idEvent, 3);
  EXPECT_FLOAT_EQ(first.prestige, 2.5f);
  EXPECT_FLOAT_EQ(first.reputation, 1.5f);
  EXPECT_EQ(first.athletes, 8);
  EXPECT_EQ(first.need, 4);
  EXPECT_EQ(first.trialType, 3);
  EXPECT_EQ(first.eventClubName, "Relay");
  EXPECT_EQ(first.image3, "poster");
  EXPECT_EQ(c.EventClubsListData[1]->idEvent, 1);
  EXPECT_EQ(c.EventClubsListData[2]->idEvent, 2);
  EXPECT_EQ(c.eventclubCounter, 3);
}

// The first effect is named RewardType and RewardEffect without a digit, while later ones carry
// theirs, as RewardType3 does. Equipment is not sorted: id 9 stays ahead of id 3.
TEST(EquipmentAndFlags, EquipmentReadsItsDigitlessFirstEffectAndKeepsDocumentOrder) {
  const std::string doc = R"(<R>
    <Equip><idEquip>9</idEquip><EquipType>2</EquipType><EquipImg>Bike</EquipImg><Name>Bike</Name>
      <RewardType>9</RewardType><RewardEffect>2.5</RewardEffect><RewardType3>12</RewardType3>
      <RewardEffect3>1</RewardEffect3><EquipMin>1</EquipMin><EquipMax>5</EquipMax></Equip>
    <Equip><idEquip>3</idEquip><RewardType1>5</RewardType1><RewardEffect1>4</RewardEffect1></Equip>
  </R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadEquip>(doc, c));
  ASSERT_EQ(c.EquipAData.size(), 2u);
  EXPECT_EQ(c.equipCounter, 2);
  const EquipManager& bike = *c.EquipAData[0];
  EXPECT_EQ(bike.idEquip, 9);
  EXPECT_EQ(bike.apos, 0);
  EXPECT_EQ(bike.typereward1, 9);
  EXPECT_FLOAT_EQ(bike.pointreward1, 2.5f);
  EXPECT_EQ(bike.typereward3, 12);
  EXPECT_EQ(bike.EquipMin, 1);
  EXPECT_EQ(bike.EquipMax, 5);
  const EquipManager& other = *c.EquipAData[1];
  EXPECT_EQ(other.apos, 1);
  EXPECT_EQ(other.typereward1, 0);  // "RewardType1" is not an element of this document
  EXPECT_EQ(other.pointreward1, 0.0f);
}

// The name Flag has no meaning outside a Flags element: the one directly under the root makes no
// record, while the one inside Flags fills a field.
TEST(EquipmentAndFlags, OnlyFlagsElementsAreFlags) {
  const std::string doc = R"(<R><Flag>ES</Flag>
    <Flags><Name>Spain</Name><idFlag>1</idFlag><SName>ES</SName><Flag>ES</Flag></Flags>
    <Flags><Name>France</Name><idFlag>2</idFlag><SName>FR</SName><Flag>FR</Flag></Flags></R>)";
  StaticCatalogues c;
  ASSERT_TRUE(Load<LoadFlagdata>(doc, c));
  ASSERT_EQ(c.FlagData.size(), 2u);
  EXPECT_EQ(c.FlagData[0]->titulo, "Spain");
  EXPECT_EQ(c.FlagData[0]->SName, "ES");
  EXPECT_EQ(c.FlagData[1]->Flag, "FR");
  EXPECT_EQ(c.FlagData[1]->idFlag, 2);
}

TEST(LoaderFailures, AValueThatDoesNotReadStopsTheLoaderWhereItIs) {
  // The first group completes; the second stops at its second record.
  const std::string doc =
      "<R>\n<Natacion><T><idTrain>1</idTrain></T></Natacion>\n<Ciclismo>\n"
      "<T><idTrain>2</idTrain></T>\n<T><idTrain>3</idTrain><Seconds>12.5</Seconds></T>\n"
      "<T><idTrain>4</idTrain></T></Ciclismo><Running><T><idTrain>5</idTrain></T></Running></R>";
  StaticCatalogues c;
  ScopedLogCapture log;
  EXPECT_FALSE(Load<LoadTraindata>(doc, c, "trainings.xml"));
  // A record joins the list as soon as it is complete, but the array and the counter are updated
  // only when its group ends. Training 2 is therefore in the list and not in the array, training 3
  // is dropped because its Seconds failed, and 4 and 5 are never reached.
  EXPECT_EQ(TrainIds(c.TrainListData), (std::vector<int>{1, 2}));
  EXPECT_EQ(TrainIds(c.TrainAData), (std::vector<int>{1}));
  EXPECT_EQ(c.trainCounter, 1);
  EXPECT_TRUE(log.Contains("trainings.xml: line 5: element \"Seconds\" holds \"12.5\", which is not an integer"));

  // The improvement document has no array until its last record.
  StaticCatalogues improvements;
  // Empty content is not an integer either, so the second Improve fails and only the first is in
  // the list.
  EXPECT_FALSE(Load<LoadImprovedata>(
      "<R><Improve><idImprove>1</idImprove></Improve><Improve><lvmax></lvmax></Improve></R>", improvements));
  EXPECT_EQ(improvements.ImproveListData.size(), 1u);
  EXPECT_TRUE(improvements.ImproveAData.empty());
  EXPECT_EQ(improvements.improveCounter, -1);

  // A stopped event loader leaves its list in document order, unsorted, and its counter alone.
  StaticCatalogues events;
  EXPECT_FALSE(Load<LoadEventClubsdata>(
      "<R><Event><Date>9</Date></Event><Event><Date>2</Date></Event><Event><Date>x</Date></Event></R>", events));
  ASSERT_EQ(events.EventClubsListData.size(), 2u);
  // Date 9 still stands before date 2 because the sort would run only after the last record, and
  // the "x" stops the loader before that.
  EXPECT_EQ(events.EventClubsListData[0]->date, 9);
  EXPECT_EQ(events.eventclubCounter, -1);

  // A failing first group leaves the trial array unset.
  StaticCatalogues trials;
  EXPECT_FALSE(Load<LoadTrialdata>("<R><Natacion><T><Prestige>high</Prestige></T></Natacion></R>", trials));
  EXPECT_TRUE(trials.TrialAData.empty());
  EXPECT_EQ(trials.trialCounter, -1);
}

// Binary mode writes each newline as the single byte given. The stream closes when the function
// returns, so the text is on disk before anything reads it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(LoaderFailures, AMissingOrMalformedDocumentIsReportedByNameAndTheOthersLoad) {
  test::TempDir dir;
  WriteFile(dir / "trainings.xml", "<R><Natacion><T><idTrain>1</idTrain></T></Natacion></R>");
  WriteFile(dir / "trials.xml", "<R>\n<Natacion><T><idTrial>1</idTrial></T>\n</Ciclismo></R>");
  WriteFile(dir / "flags.xml", "<R><Flags><SName>ES</SName></Flags></R>");
  // A folder under a document's name exists but has no text to read, so it gets a message
  // different from that of a missing file.
  std::filesystem::create_directory(dir / "equipment.xml");
  const StaticDocuments documents = ReadStaticDocuments(dir.path());
  EXPECT_TRUE(documents.trainings.text.has_value());
  EXPECT_FALSE(documents.improvements.text.has_value());
  EXPECT_FALSE(documents.equipment.text.has_value());

  GameObject holder("StaticData");
  AddStaticDataLoaders(holder, documents);
  StaticCatalogues c;
  ScopedLogCapture log;
  int loaded = 0;
  for (const auto& component : holder.components()) {
    // The cast to a reference throws if a component is not a loader, so a stray component fails
    // the test instead of being passed over.
    loaded += dynamic_cast<const StaticDataLoader&>(*component).LoadInto(c) ? 1 : 0;
  }
  // Only trainings.xml and flags.xml are present and well formed; the failures of the others do
  // not keep these two from loading.
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(c.trainCounter, 1);
  EXPECT_EQ(c.FlagData.size(), 1u);
  EXPECT_EQ(c.trialCounter, -1);
  // The trial ahead of the wrong closing tag is not kept. Malformed XML stores no record at all,
  // unlike a bad value, which leaves the records read before it.
  EXPECT_TRUE(c.TrialListData.empty());
  EXPECT_TRUE(log.Contains("trials.xml: not well-formed XML at line 3"));
  EXPECT_TRUE(log.Contains("static data: improvements.xml not found"));
  EXPECT_TRUE(log.Contains("static data: equipment.xml is a folder, not a file"));
}

}  // namespace
}  // namespace tri
