/*
 * Checks how the home scene puts numbers, times and text keys into the chosen language, using the
 * text table the game ships. ChangeLang selects a language by index and sets both the text table's
 * current language and the handover's culture, on which later formatting and lookups depend. Once
 * a player is loaded, it also stores the choice in lvLang and redraws the home texts. The final
 * test reads the table file directly and checks its rows and columns without a scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/home_ui.h"
#include "home/translation.h"
#include "platform/text/rtl_fix.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

std::filesystem::path ShippedTexts() { return SourceDir() / "data" / "lang" / "texts.tsv"; }

// The home scene over the texts the game ships.
class Translation : public HomeFixture {
 protected:
  // Runs before each test body. ASSERT macros cannot be used in a constructor, so a failed load is
  // reported with its reason but the test still goes on.
  Translation() {
    std::string error;
    EXPECT_TRUE(texts.Load(ShippedTexts(), &error)) << error;
  }
};

TEST_F(Translation, DurationsRaceTimesAndAmountsInEnglishSpanishAndFrench) {
  struct Case {
    int language;
    std::string race_time, race_time_short, hms, hms_simple, amount, amount_decimals;
  };
  // 3725.456 s is 1 h 2 min 5.456 s, and the hundredths are cut to 45, not rounded to 46. French
  // groups thousands with U+202F, a narrow no-break space, which looks like a plain space but does
  // not compare equal to one.
  const Case cases[] = {
      {0, "01:02:05,45", "00:00:00,00", "25h 00m 00,00s", "01h 02m 05s", "1.500", "1.234.567,00"},
      {1, "01:02:05.45", "00:00:00.00", "25h 00m 00.00s", "01h 02m 05s", "1,500", "1,234,567.00"},
      {2, "01:02:05,45", "00:00:00,00", "25h 00m 00,00s", "01h 02m 05s", "1\u202F500", "1\u202F234\u202F567,00"},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    home.ChangeLang(c.language);
    SCOPED_TRACE(texts.currentLanguage());
    EXPECT_EQ(home.SecondToTime(3725.456), c.race_time);
    EXPECT_EQ(home.SecondToTime(0.005), c.race_time_short);  // 5 ms: no hundredth yet
    EXPECT_EQ(home.SecondToHMS(90000), c.hms);               // a day shows as 24 hours
    EXPECT_EQ(home.SecondToHMSSimple(3725.456), c.hms_simple);
    // The second argument is the number of decimals, given as text.
    EXPECT_EQ(home.FormatAmount("1500", "0"), c.amount);
    EXPECT_EQ(home.FormatAmount("1234567", "2"), c.amount_decimals);
  }
  // Past the hours' two digits, below zero, and a value that is no number at all.
  EXPECT_EQ(home.SecondToTime(360000.999), "100:00:00,99");
  // The loop leaves French selected, hence the decimal comma. A negative time carries one sign in
  // front, and its parts are those of the positive value.
  EXPECT_EQ(home.SecondToTime(-3725.456), "-01:02:05,45");
  EXPECT_EQ(home.SecondToHMS(std::nan("")), "00h 00m 00,00s");
  // Text that is not wholly a number comes back unchanged.
  EXPECT_EQ(home.FormatAmount("12a", "0"), "12a");
}

TEST(SimpleAmount, ShortensThousandsAndMillionsCuttingTowardZero) {
  // 999999 stays at "999 K" because nothing is rounded up to the next unit. A negative amount and
  // a text that is no number are returned as given, and "007" keeps its zeros, so a short amount
  // is not rewritten either.
  const std::pair<const char*, const char*> cases[] = {{"999", "999"},      {"1000", "1 K"},    {"1500", "1 K"},
                                                       {"999999", "999 K"}, {"1000000", "1 M"}, {"1999999", "1 M"},
                                                       {"-5000", "-5000"},  {"007", "007"},     {"lots", "lots"}};
  for (const auto& [amount, shown] : cases) EXPECT_EQ(HomeUI::SimpleAmount(amount), shown) << amount;
}

TEST_F(Translation, TimeAgoPicksItsUnitAndPutsTheAgoWordWhereTheLanguageDoes) {
  struct Case {
    int language;
    Micros since;
    std::string shown;
  };
  // A unit starts only past its full length: exactly 24 hours are still hours and 60 minutes still
  // minutes, while 61 minutes become "1 hour". The remainder is dropped, so 77 hours are 3 days.
  // Spanish and French put the ago word in front, English and German behind.
  const Case cases[] = {
      {1, hours(25), "1 day ago"},      {1, hours(24), "24 hours ago"},       {1, minutes(60), "60 minutes ago"},
      {1, minutes(61), "1 hour ago"},   {1, hours(24 * 3 + 5), "3 days ago"}, {1, minutes(1), "1 minute ago"},
      {0, hours(25), "hace 1 día"},     {0, minutes(61), "hace 1 hora"},      {0, minutes(5), "hace 5 minutos"},
      {2, hours(49), "il y a 2 jours"}, {5, hours(49), "2 Tage her"},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    home.ChangeLang(c.language);
    EXPECT_EQ(home.TimeAgo(c.since), c.shown);
  }
}

TEST_F(Translation, LanguagesOutsideTheTableAreSpanish) {
  HomeUI& home = StartHome();
  texts.Set("Hej", "Swedish", "Hej");
  // Selecting the language directly in the text table goes around ChangeLang. That is how the home
  // scene meets a current language its own table does not list.
  ASSERT_TRUE(texts.SetCurrentLanguage("Swedish"));
  EXPECT_EQ(home.GetLang(), "0");
  EXPECT_EQ(home.GetLangCode(), "es");
  // The table has indices 0 to 17, so these are the first one above and the first one below.
  for (int index : {18, -1}) {
    // Starts from English each time, so that finding Spanish afterwards proves the invalid index
    // really switched the language.
    home.ChangeLang(1);
    home.ChangeLang(index);
    EXPECT_EQ(texts.currentLanguage(), "Spanish");
    EXPECT_EQ(home.handover.Culture, "es-ES");
  }
  home.ChangeLang(16);
  EXPECT_EQ(home.GetLangCode(), "vi");
  EXPECT_EQ(home.handover.Culture, "vi-VI");
  EXPECT_EQ(home.FormatN(1234.5, 1), "1.234,5");  // Vietnamese marks, though the region is unknown
  // A missing time reads as the Unix epoch. A present one counts milliseconds from it.
  EXPECT_EQ(HomeUI::jsTimeToDT(std::nullopt), FromUnixMillis(0));
  EXPECT_EQ(HomeUI::jsTimeToDT(1'700'000'000'123), FromUnixMillis(1'700'000'000'123));
}

TEST_F(Translation, AMissingTextFallsBackToEnglishThenToItsKey) {
  HomeUI& home = StartHome();
  // The key exists in English alone, so with Spanish selected the lookup has to take the first
  // fallback.
  texts.Set("OnlyEnglish", "English", "Only in English");
  home.ChangeLang(0);
  EXPECT_EQ(home.Traductor("OnlyEnglish"), "Only in English");
  EXPECT_EQ(home.Traductor("NoSuchKey"), "NoSuchKey");
  // Falling back to the key is logged, so a text missing from the table can be found.
  EXPECT_TRUE(log.Contains("NoSuchKey"));
}

TEST_F(Translation, ArabicTextsAreJoinedAndTurnedForDisplay) {
  HomeUI& home = StartHome();
  home.ChangeLang(12);
  const std::string raw = texts.Get("Cerrar");
  EXPECT_EQ(home.Traductor("Cerrar"), RightToLeftFix(raw));
  // Without this, the check above would also pass if the right-to-left step changed nothing.
  EXPECT_NE(home.Traductor("Cerrar"), raw);
  home.ChangeLang(1);
  EXPECT_EQ(home.Traductor("Cerrar"), "Close");
}

TEST_F(Translation, ALanguageChangeWhilePlayingRedrawsTheHomeTexts) {
  HomeUI& home = StartHome();
  // Adds the two labels under the names by which the redraw looks them up.
  Text& age = engine.activeScene()->Add("AgeText").AddComponent<Text>();
  Text& day = engine.activeScene()->Add("LigaDayTitle").AddComponent<Text>();
  home.ChangeLang(1);  // before the player runs: only the language
  EXPECT_FALSE(home.player.lvLang.has_value());
  EXPECT_EQ(TextOf("Coins"), "");

  LoadPlayer(home, TestStart());
  home.player.lvCoins = "1500";
  home.player.lvEnergy = "1200";
  home.player.lvMaxEnergy = "2000";
  // Above 35 the age is shown as "+35". The 20 further down is shown as it is.
  home.player.lvAge = 36;
  // Day 30 belongs to the pre-season, which announces the next season: TDTemp "7" is shown as 8.
  // On day 12 below, the same value shows as season 7.
  home.config.IsDay = 30;
  home.config.TDTemp = "7";
  home.config.LigaDay = 3;
  home.level.CurrentExp = 1234.5f;
  home.ChangeLang(0);
  EXPECT_EQ(home.player.lvLang, "0");
  EXPECT_EQ(TextOf("Coins"), "1.500");
  // Only the current energy gets the thousands mark. The maximum is shown as stored.
  EXPECT_EQ(TextOf("Life"), "1.200 / 2000");
  EXPECT_EQ(TextOf("ExpCPoints"), "1.234,5");
  EXPECT_EQ(TextOf("TemporadaText"), "Pre-Temporada: 8");
  EXPECT_EQ(age.text, "Edad: +35 años");
  EXPECT_EQ(day.text, "Día 3 / 7");

  // Setting the fields redraws nothing. The new values appear with the language change two lines
  // down.
  home.config.IsDay = 12;
  home.player.lvAge = 20;
  home.ChangeLang(1);
  EXPECT_EQ(home.player.lvLang, "1");
  EXPECT_EQ(TextOf("Coins"), "1,500");
  EXPECT_EQ(TextOf("TemporadaText"), "Season: 7");
  EXPECT_EQ(age.text, "Age: 20 years");
}

// The screens' labels, built once or set once, follow the language; the player load changes it
// before the game runs.
TEST_F(Translation, LabelsFollowTheLanguageAlsoBeforeTheGameRuns) {
  HomeUI& home = StartHome();
  EXPECT_EQ(TextOf("Guess/Text"), "Guest");
  // The two texts of each label are Spanish and Russian, in the order of the languages array
  // below, because one index runs over both.
  const std::vector<std::pair<std::string, std::vector<std::string>>> labels{
      {"Guess/Text", {"Invitado", "Гость"}},
      {"GCText", {"Entrar con Servicios de juego", "Войти через игровые сервисы"}},
      {"ConfirmQuitButton/Text", {"Salir", "Выйти"}},
      {"CancelQuitButton/Text", {"Cancelar", "Отмена"}},
      {"OkUseButton/Text", {"Aceptar", "Принять"}},
      {"VerOPText", {"Ver. 1.05", "Вер. 1.05"}},
  };
  const int languages[] = {0, 7};
  for (std::size_t i = 0; i < std::size(languages); ++i) {
    home.ChangeLang(languages[i]);
    for (const auto& [path, shown] : labels) EXPECT_EQ(TextOf(path), shown[i]) << path;
  }

  // A title set from the table follows; a name written over it, or another writer's text, stays.
  LoadPlayer(home, TestStart());
  home.ChangeContent(1);
  EXPECT_EQ(TextOf("MainTitleText"), "Спортсмен");
  home.ChangeLang(0);
  EXPECT_EQ(TextOf("MainTitleText"), "Atleta");
  // The alias equals the Spanish title word. A redraw that recognised its own titles by comparing
  // the shown text with the table would turn this name into Russian.
  home.progression.header.AliasName->text = "Atleta";  // an alias that happens to be the word
  home.ChangeContent(0);
  Find("VerText")->GetComponent<Text>()->text = "beta";
  home.ChangeLang(7);
  EXPECT_EQ(TextOf("MainTitleText"), "Atleta");
  EXPECT_EQ(TextOf("VerText"), "beta");
}

// Every row of the shipped table has a text in each of the 18 languages, in the table's order,
// and keeps the placeholders of its Spanish text.
TEST(ShippedTable, HasEveryTextInEveryLanguageWithItsPlaceholders) {
  std::ifstream in(ShippedTexts());
  ASSERT_TRUE(in);
  std::string line;
  bool header_seen = false;
  // A placeholder is a run of ASCII letters in square brackets.
  const std::regex placeholder(R"(\[[A-Za-z]+\])");
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    // An empty text between two tabs gives an empty cell, but getline yields nothing after a tab
    // at the end of the row. A missing last text therefore shows up as a wrong cell count, not as
    // an empty cell.
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (!header_seen) {
      header_seen = true;
      // One column for the key plus one per language. This must be an assertion, because the cells
      // are indexed by language right after it.
      ASSERT_EQ(cells.size(), kLanguageTable.size() + 1);
      for (const LanguageRow& language : kLanguageTable) {
        // Column 0 holds the key, so language index n stands in column n + 1.
        EXPECT_EQ(cells[static_cast<std::size_t>(language.index) + 1], language.name);
      }
      continue;
    }
    ASSERT_EQ(cells.size(), kLanguageTable.size() + 1) << cells[0];
    // Taken from cells[1], the Spanish column. A set drops repeats, so each placeholder must occur
    // in every translation, but how often it occurs is not compared.
    std::set<std::string> wanted;
    for (std::sregex_iterator it(cells[1].begin(), cells[1].end(), placeholder), end; it != end; ++it) {
      wanted.insert(it->str());
    }
    for (std::size_t i = 1; i < cells.size(); ++i) {
      EXPECT_FALSE(cells[i].empty()) << cells[0] << " in " << kLanguageTable[i - 1].name;
      for (const std::string& mark : wanted) {
        EXPECT_NE(cells[i].find(mark), std::string::npos) << cells[0] << " in " << kLanguageTable[i - 1].name;
      }
    }
  }
  // A file with nothing but comments or blank lines would pass the loop without a single check.
  EXPECT_TRUE(header_seen);
}

}  // namespace
}  // namespace tri::test
