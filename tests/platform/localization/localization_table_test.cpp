#include "platform/localization/localization_table.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/text/text_file.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kGameLanguages = {
    "Spanish",  "English", "French", "Portuguese", "Italian",    "German", "Chinese", "Russian",    "Dutch",
    "Japanese", "Korean",  "Hindi",  "Arabic",     "Indonesian", "Malay",  "Turkish", "Vietnamese", "Thai"};

// Each file test runs over a table read from its file, mapped, and over one given the file's
// text in memory: the two give the same texts and the same errors.
enum class ReadFrom { kFile, kText };

class TableFile : public ::testing::TestWithParam<ReadFrom> {
 protected:
  // A new file each time, put in the old one's place as a game's files are updated: a mapped
  // file written over in place would change under the table that holds it.
  std::filesystem::path Write(const std::string& text) {
    const auto path = dir_ / "texts.tsv";
    std::ofstream(dir_ / "texts.tsv.new", std::ios::binary) << text;
    std::filesystem::rename(dir_ / "texts.tsv.new", path);
    return path;
  }
  bool Load(const std::string& text) { return Load(text, &error_); }
  bool Load(const std::string& text, std::string* error) {
    const auto path = Write(text);
    return GetParam() == ReadFrom::kFile ? table_.Load(path, error) : table_.LoadText(text, path.string(), error);
  }

  tri::test::TempDir dir_;
  LocalizationTable table_;
  std::string error_;
};

INSTANTIATE_TEST_SUITE_P(ReadFromTheFileOrItsText, TableFile, ::testing::Values(ReadFrom::kFile, ReadFrom::kText),
                         [](const auto& info) { return info.param == ReadFrom::kFile ? "File" : "Text"; });

TEST_P(TableFile, TextsComeInTheCurrentLanguage) {
  ASSERT_TRUE(
      Load("Key\tSpanish\tEnglish\tFrench\n"
           "Mensaje\tMensaje\tMessage\tMessage FR\n"
           "Temporada\tTemporada\tSeason\n"))
      << error_;
  EXPECT_EQ(table_.languages(), (std::vector<std::string>{"Spanish", "English", "French"}));
  EXPECT_EQ(table_.currentLanguage(), "English");
  EXPECT_EQ(table_.Get("Mensaje"), "Message");
  ASSERT_TRUE(table_.SetCurrentLanguage("French"));
  EXPECT_EQ(table_.Get("Mensaje"), "Message FR");
  ASSERT_TRUE(table_.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(table_.Get("Temporada"), "Temporada");
  EXPECT_TRUE(table_.Has("Temporada"));
  EXPECT_FALSE(table_.Has("Atleta"));
}

TEST_P(TableFile, MissingTextFallsBackToEnglishThenToTheKeyLoggedOnce) {
  ASSERT_TRUE(
      Load("Key\tSpanish\tEnglish\tFrench\n"
           "OnlyEnglish\t\tIn English\n"
           "OnlyFrench\t\t\tEn français\n"));
  ASSERT_TRUE(table_.SetCurrentLanguage("Spanish"));
  ScopedLogCapture log;
  EXPECT_EQ(table_.Get("OnlyEnglish"), "In English");
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(table_.Get("OnlyFrench"), "OnlyFrench");
  EXPECT_EQ(table_.Get("OnlyFrench"), "OnlyFrench");
  EXPECT_EQ(table_.Get("Not a key"), "Not a key");
  EXPECT_EQ(table_.Get("Not a key"), "Not a key");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_THAT(log.lines()[0], HasSubstr("\"OnlyFrench\""));
  EXPECT_THAT(log.lines()[1], HasSubstr("\"Not a key\""));
}

TEST_P(TableFile, UnknownLanguageIsRefusedAndNothingChanges) {
  ASSERT_TRUE(Load("Key\tSpanish\tEnglish\nMensaje\tMensaje\tMessage\n"));
  ASSERT_TRUE(table_.SetCurrentLanguage("Spanish"));
  EXPECT_FALSE(table_.SetCurrentLanguage("Swedish"));
  EXPECT_FALSE(table_.SetCurrentLanguage("spanish"));
  EXPECT_FALSE(table_.SetCurrentLanguage(""));
  EXPECT_EQ(table_.currentLanguage(), "Spanish");
  EXPECT_EQ(table_.Get("Mensaje"), "Mensaje");
}

TEST_P(TableFile, CellEscapesAreDecoded) {
  struct Case {
    const char* cell;
    const char* text;
  };
  const Case cases[] = {
      {R"(line\nbreak)", "line\nbreak"},
      {R"(a\tb)", "a\tb"},
      {R"(back\\slash)", "back\\slash"},
      {R"(\\n stays a backslash and n)", "\\n stays a backslash and n"},
      {R"(\\\n)", "\\\n"},
      {R"(unknown \x escape)", "unknown \\x escape"},
      {R"(trailing \)", "trailing \\"},
      {" días ", " días "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    ASSERT_TRUE(Load(std::string("Key\tEnglish\nk\t") + c.cell + "\n")) << error_;
    EXPECT_EQ(table_.Get("k"), c.text);
  }
}

TEST_P(TableFile, CommentsBlankLinesCarriageReturnsAndByteOrderMarkAreSkipped) {
  ASSERT_TRUE(
      Load("\xEF\xBB\xBF# texts\r\n"
           "\r\n"
           "Key\tSpanish\tEnglish\r\n"
           "# a comment between rows\r\n"
           "   \r\n"
           "Mensaje\tMensaje\tMessage\r\n"
           "Last\tÚltimo\tLast"))
      << error_;
  EXPECT_EQ(table_.languages(), (std::vector<std::string>{"Spanish", "English"}));
  EXPECT_EQ(table_.Get("Mensaje"), "Message");
  EXPECT_EQ(table_.Get("Last"), "Last");
  ASSERT_TRUE(table_.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(table_.Get("Last"), "Último");
}

// A faulty row is named by its line and skipped; every other row still loads, so one bad row
// appended by mistake does not blank the whole game.
TEST_P(TableFile, FaultyRowsAreReportedByLineAndSkipped) {
  EXPECT_FALSE(
      Load("Key\tSpanish\tEnglish\n"  // 1
           "Good\tBueno\tGood\n"      // 2
           "TooWide\ta\tb\tc\n"       // 3
           "\tsin clave\tno key\n"    // 4
           "Good\tOtro\tOther\n"      // 5
           "Short\tCorto\n"           // 6
           "# end\n"));
  EXPECT_THAT(error_, HasSubstr("texts.tsv:3: 4 cells, more than the 3 columns"));
  EXPECT_THAT(error_, HasSubstr("texts.tsv:4: the row has no key"));
  EXPECT_THAT(error_, HasSubstr("texts.tsv:5: the key \"Good\" was already defined on line 2"));
  EXPECT_EQ(std::count(error_.begin(), error_.end(), '\n'), 2) << "one line per problem";
  EXPECT_EQ(table_.Get("Good"), "Good");
  EXPECT_FALSE(table_.Has("TooWide"));
  ASSERT_TRUE(table_.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(table_.Get("Good"), "Bueno");
  EXPECT_EQ(table_.Get("Short"), "Corto");
}

// Cells are counted many bytes at a time, so the counts must hold for rows of every length and
// for tabs on either side of every boundary, also in rows far longer than any text.
TEST_P(TableFile, CellsAreCountedExactlyInRowsOfAnyLength) {
  struct Case {
    const char* what;
    std::string row;
    std::size_t cells;  // 0: the row fits the header
  };
  const std::string long_text(5000, 'x');
  const Case cases[] = {
      {"tabs at bytes 15 and 16", "k\t" + std::string(13, 'a') + "\t\tb", 4},
      {"a tab at byte 16", "k\t" + std::string(14, 'a') + "\tb", 0},
      {"a long last cell", "k\ta\t" + long_text, 0},
      {"a long cell, then a tab too many", "k\t" + long_text + "\tb\tc", 4},
      {"thousands of tabs", "k" + std::string(5000, '\t'), 5001},
      {"a tab ending the row", "k\ta\t", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool ok = Load("Key\tSpanish\tEnglish\nGood\tBueno\tGood\n" + c.row + "\n");
    EXPECT_EQ(ok, c.cells == 0) << error_;
    EXPECT_EQ(table_.Has("k"), c.cells == 0);
    if (c.cells != 0) {
      EXPECT_THAT(error_, HasSubstr(":3: " + std::to_string(c.cells) + " cells, more than the 3"));
    }
    EXPECT_EQ(table_.Get("Good"), "Good");
  }
}

TEST_P(TableFile, UnreadableFileOrHeaderKeepsThePreviousTable) {
  ASSERT_TRUE(Load("Key\tSpanish\tEnglish\nMensaje\tMensaje\tMessage\n"));
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"no header", "# only a comment\n"},
      {"first cell not Key", "Clave\tSpanish\tEnglish\nMensaje\tM\tM\n"},
      {"no languages", "Key\nMensaje\n"},
      {"empty language name", "Key\tSpanish\t\tEnglish\n"},
      {"language twice", "Key\tEnglish\tEnglish\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Load(c.text));
    EXPECT_THAT(error_, HasSubstr("texts.tsv"));
    EXPECT_EQ(table_.Get("Mensaje"), "Message");
    EXPECT_EQ(table_.languages().size(), 2u);
  }
  EXPECT_FALSE(table_.Load(dir_ / "missing.tsv", &error_));
  EXPECT_THAT(error_, HasSubstr("missing.tsv"));
  EXPECT_EQ(table_.Get("Mensaje"), "Message");
}

TEST_P(TableFile, ProblemsGoToTheLogWhenNoErrorTextIsWanted) {
  ScopedLogCapture log;
  EXPECT_FALSE(Load("Key\tEnglish\nA\ta\nA\tb\n", nullptr));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("already defined on line 2"));
}

TEST(LocalizationTable, SetAddsReplacesAndRemovesTexts) {
  LocalizationTable table;
  table.Set("Mensaje", "Spanish", "Mensaje");
  table.Set("Mensaje", "English", "Msg");
  table.Set("Mensaje", "English", "Message");
  EXPECT_EQ(table.Get("Mensaje"), "Message");
  ASSERT_TRUE(table.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(table.Get("Mensaje"), "Mensaje");
  table.Set("Mensaje", "Spanish", "");
  EXPECT_EQ(table.Get("Mensaje"), "Message");
  table.Set("Mensaje", "English", "");
  EXPECT_FALSE(table.Has("Mensaje"));
}

// Texts set at run time on a loaded table: a new language widens every row, new keys sort in
// among the loaded ones, and a copy of the table keeps its own texts when the original changes.
TEST_P(TableFile, SetOnALoadedTableKeepsItsTextsAndCopiesStandAlone) {
  ASSERT_TRUE(
      Load("Key\tSpanish\tEnglish\n"
           "Mensaje\tMensaje\tMessage\n"
           "Salir\tSalir\tQuit\\nnow\n"
           "Vacia\n"))
      << error_;
  const LocalizationTable copy = table_;
  table_.Set("Mensaje", "French", "Message FR");
  table_.Set("Aceptar", "English", "OK");
  table_.Set("Nuevo", "French", "Nouveau");
  table_.Set("Salir", "English", "Leave");
  EXPECT_EQ(table_.languages(), (std::vector<std::string>{"Spanish", "English", "French"}));
  EXPECT_EQ(table_.Get("Mensaje"), "Message");
  EXPECT_EQ(table_.Get("Aceptar"), "OK");
  EXPECT_EQ(table_.Get("Salir"), "Leave");
  EXPECT_TRUE(table_.Has("Vacia")) << "a row without texts still has its key";
  ASSERT_TRUE(table_.SetCurrentLanguage("French"));
  EXPECT_EQ(table_.Get("Mensaje"), "Message FR");
  EXPECT_EQ(table_.Get("Nuevo"), "Nouveau");
  ASSERT_TRUE(table_.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(table_.Get("Salir"), "Salir");
  table_.Set("Vacia", "Spanish", "");
  EXPECT_FALSE(table_.Has("Vacia"));

  EXPECT_EQ(copy.languages().size(), 2u);
  EXPECT_EQ(copy.Get("Salir"), "Quit\nnow");
  EXPECT_FALSE(copy.Has("Aceptar"));
  EXPECT_TRUE(copy.Has("Vacia"));
}

// A language's texts are looked up in the rows only once it is shown or set, so every path to a
// language not shown yet must still find the file's texts: switching to it (escapes decoded),
// setting a text in it, and removing the last shown text of a row that has one in it.
TEST_P(TableFile, LanguagesNotShownYetKeepTheirTextsThroughSwitchesSetsAndCopies) {
  ASSERT_TRUE(
      Load("Key\tSpanish\tEnglish\tFrench\tGerman\n"
           "Salir\tSalir\tQuit\tQuitter\\nmaintenant\tBeenden\n"
           "NurDeutsch\t\t\t\tNur\\tDeutsch\n"
           "Kurz\tCorto\n"
           "Aceptar\tAceptar\tOK\tD'accord\n"))
      << error_;
  const LocalizationTable unread = table_;

  table_.Set("Aceptar", "French", "Valider");
  ASSERT_TRUE(table_.SetCurrentLanguage("French"));
  EXPECT_EQ(table_.Get("Salir"), "Quitter\nmaintenant");
  EXPECT_EQ(table_.Get("Aceptar"), "Valider");
  EXPECT_EQ(table_.Get("Kurz"), "Kurz") << "a short row has no French and no English text";

  // The row's German text is still unread when its only shown text goes.
  table_.Set("NurDeutsch", "English", "Only German");
  table_.Set("NurDeutsch", "English", "");
  EXPECT_TRUE(table_.Has("NurDeutsch"));
  table_.Set("Nuevo", "German", "Neu");
  ASSERT_TRUE(table_.SetCurrentLanguage("German"));
  EXPECT_EQ(table_.Get("NurDeutsch"), "Nur\tDeutsch");
  EXPECT_EQ(table_.Get("Nuevo"), "Neu");
  EXPECT_EQ(table_.Get("Salir"), "Beenden");
  table_.Set("NurDeutsch", "German", "");
  EXPECT_FALSE(table_.Has("NurDeutsch"));
  EXPECT_EQ(table_.Get("Kurz"), "Kurz");

  // The copy taken before any of it reads its own languages from its own rows.
  LocalizationTable copy = unread;
  ASSERT_TRUE(copy.SetCurrentLanguage("German"));
  EXPECT_EQ(copy.Get("NurDeutsch"), "Nur\tDeutsch");
  EXPECT_FALSE(copy.Has("Nuevo"));
  ASSERT_TRUE(copy.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(copy.Get("Kurz"), "Corto");
  ASSERT_TRUE(copy.SetCurrentLanguage("French"));
  EXPECT_EQ(copy.Get("Aceptar"), "D'accord");
}

// A table read again replaces every language, also those the earlier table never showed, and a
// language the new file lacks shows English.
TEST_P(TableFile, ReadingAgainReplacesLanguagesNotShownYet) {
  ASSERT_TRUE(Load("Key\tEnglish\tFrench\nA\tan A\tun A\n"));
  ASSERT_TRUE(Load("Key\tEnglish\tGerman\nA\tthe A\tdas A\nB\tthe B\n"));
  EXPECT_FALSE(table_.SetCurrentLanguage("French"));
  ASSERT_TRUE(table_.SetCurrentLanguage("German"));
  EXPECT_EQ(table_.Get("A"), "das A");
  EXPECT_EQ(table_.Get("B"), "the B");
  ASSERT_TRUE(Load("Key\tEnglish\nA\tnew A\n"));
  EXPECT_EQ(table_.currentLanguage(), "German");
  EXPECT_EQ(table_.Get("A"), "new A");
  table_.Set("A", "German", "neues A");
  EXPECT_EQ(table_.Get("A"), "neues A") << "the language is added again and is the current one";
}

TEST(LocalizationTable, LocalChatTranslationReturnsTheTextAtOnce) {
  LocalizationTable table;
  std::vector<std::string> results;
  table.TranslateChat("¡Hola a todos!", "en", [&](std::string text) { results.push_back(std::move(text)); });
  EXPECT_EQ(results, (std::vector<std::string>{"¡Hola a todos!"}));
}

TEST(LocalizationTable, InstalledTranslatorReceivesTextAndTargetCode) {
  LocalizationTable table;
  std::function<void(std::string)> pending;
  table.SetTranslator([&](const std::string& text, const std::string& code, std::function<void(std::string)> done) {
    EXPECT_EQ(text, "Hola");
    EXPECT_EQ(code, "fr");
    pending = std::move(done);
  });
  std::string result;
  table.TranslateChat("Hola", "fr", [&](std::string text) { result = std::move(text); });
  EXPECT_TRUE(result.empty());
  ASSERT_TRUE(pending);
  pending("Bonjour");
  EXPECT_EQ(result, "Bonjour");
}

// A table of many pages, keys in the order of the file, so that a cut of the file takes the
// keys after some row and leaves those before it.
std::string ManyPagesOfTexts(std::size_t rows) {
  std::string text = "Key\tEnglish\tFrench\tGerman\n";
  for (std::size_t i = 0; i < rows; ++i) {
    const std::string n = fmt::format("{:04}", i);
    text += "k" + n + "\tthe text " + n + "\tle texte " + n + "\tder Text " + n + "\n";
  }
  return text;
}

// The texts file cut short in place while the game runs, once it has shown English: a language
// not shown yet is shown, and the texts read. Nothing ends the process; the texts before the cut
// are there, those after it missing (their keys shown), and the log tells of the cut once, for
// the table and its copies together.
TEST(LocalizationTableCutShort, TextsPastTheCutAreMissingAndTheCutIsReportedOnce) {
  const std::string text = ManyPagesOfTexts(400);
  ASSERT_GT(text.size(), 4u * 4096);
  // About half way, inside a row's French text.
  const std::size_t half = text.find("le texte 0200") + 3;
  ASSERT_LT(text.find("k0100") + 4096, half) << "a row well before the cut";
  for (const std::size_t cut : {std::size_t{0}, half}) {
    SCOPED_TRACE(cut);
    tri::test::TempDir dir;
    std::ofstream(dir / "texts.tsv", std::ios::binary) << text;
    LocalizationTable table;
    std::string error;
    ASSERT_TRUE(table.Load(dir / "texts.tsv", &error)) << error;
    EXPECT_EQ(table.Get("k0399"), "the text 0399");
    const LocalizationTable copy = table;
    std::filesystem::resize_file(dir / "texts.tsv", cut);

    ScopedLogCapture log;
    ASSERT_TRUE(table.SetCurrentLanguage("French"));
    EXPECT_EQ(table.Get("k0399"), "k0399");
    EXPECT_FALSE(table.Has("k0399"));
    LocalizationTable later = copy;
    ASSERT_TRUE(later.SetCurrentLanguage("German"));
    if (cut == half) {
      EXPECT_EQ(table.Get("k0000"), "le texte 0000");
      EXPECT_EQ(table.Get("k0100"), "le texte 0100");
      EXPECT_EQ(table.Get("k0200"), "le ") << "the part before the cut";
      EXPECT_EQ(later.Get("k0200"), "the text 0200") << "no German text left: English";
    } else {
      EXPECT_EQ(table.Get("k0000"), "k0000");
    }
    EXPECT_EQ(later.Get("k0399"), "k0399");
    EXPECT_EQ(copy.Get("k0398"), "k0398") << "English, read before the cut, lay in the file too";
    table.Set("k0399", "French", "mis plus tard");
    EXPECT_EQ(table.Get("k0399"), "mis plus tard") << "a text set at run time is not of the file";

    const auto cut_lines = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
      return line.find("cut short") != std::string::npos;
    });
    EXPECT_EQ(cut_lines, 1);
    EXPECT_THAT(log.lines(), ::testing::Contains(HasSubstr("texts.tsv was cut short")));
  }
}

// Files that cannot be mapped: an empty one reads as an empty text (so: no header row); a folder
// and a file past the limit are not read at all. Each names the file and leaves the table as it
// was.
TEST(LocalizationTableFile, EmptyFolderAndTooLargeFilesAreRefusedAndTheTableKept) {
  tri::test::TempDir dir;
  std::ofstream(dir / "texts.tsv", std::ios::binary) << "Key\tEnglish\nMensaje\tMessage\n";
  LocalizationTable table;
  ASSERT_TRUE(table.Load(dir / "texts.tsv"));
  std::ofstream(dir / "empty.tsv", std::ios::binary).flush();
  std::filesystem::create_directory(dir / "folder.tsv");
  std::ofstream(dir / "large.tsv", std::ios::binary).flush();
  std::filesystem::resize_file(dir / "large.tsv", kMaxTextsFileBytes + 1);  // sparse: takes no room
  const struct {
    const char* file;
    std::string error;
  } cases[] = {
      {"empty.tsv", "empty.tsv: no header row"},
      {"folder.tsv", "cannot read " + (dir / "folder.tsv").string() + ": is a folder, not a file"},
      {"large.tsv", "cannot read " + (dir / "large.tsv").string() + ": is larger than the limit of " +
                        std::to_string(kMaxTextsFileBytes) + " bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(table.Load(dir / c.file, &error));
    EXPECT_THAT(error, HasSubstr(c.error));
    EXPECT_EQ(table.Get("Mensaje"), "Message");
  }
}

// A texts file replaced while the game runs (a new one renamed over it) leaves the table with the
// file it read, also for the languages it has not shown yet.
TEST(LocalizationTableCutShort, AFileReplacedByRenameKeepsTheOldTexts) {
  tri::test::TempDir dir;
  std::ofstream(dir / "texts.tsv", std::ios::binary) << ManyPagesOfTexts(300);
  LocalizationTable table;
  ASSERT_TRUE(table.Load(dir / "texts.tsv"));
  std::ofstream(dir / "new.tsv", std::ios::binary) << "Key\tEnglish\tFrench\nk0001\tnew\tnouveau\n";
  std::filesystem::rename(dir / "new.tsv", dir / "texts.tsv");
  ScopedLogCapture log;
  EXPECT_EQ(table.Get("k0001"), "the text 0001");
  ASSERT_TRUE(table.SetCurrentLanguage("German"));
  EXPECT_EQ(table.Get("k0299"), "der Text 0299");
  EXPECT_TRUE(log.lines().empty());
}

TEST(ShippedTexts, LoadWithoutErrorsInTheGameLanguages) {
  LocalizationTable table;
  std::string error;
  ASSERT_TRUE(table.Load(tri::test::SourceDir() / "data" / "lang" / "texts.tsv", &error)) << error;
  EXPECT_EQ(table.languages(), kGameLanguages);
  for (const char* key : {"No Internet", "OtherLogin", "New Version", "ServerClosed", "ConfirmQuit", "dias",
                          "GooglePlay", "Mensaje", "Aceptar", "Cancelar", "Cerrar", "Salir", "Invitado"}) {
    SCOPED_TRACE(key);
    ScopedLogCapture log;
    ASSERT_TRUE(table.SetCurrentLanguage("Spanish"));
    const std::string spanish = table.Get(key);
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    const std::string english = table.Get(key);
    EXPECT_TRUE(log.lines().empty()) << "a text is missing and the key was shown";
    EXPECT_FALSE(spanish.empty() || english.empty());
  }
  ASSERT_TRUE(table.SetCurrentLanguage("English"));
  EXPECT_THAT(table.Get("ServerClosed"), HasSubstr("[Time]"));
  EXPECT_THAT(table.Get("ServerClosed"), HasSubstr("[End]"));
  EXPECT_EQ(table.Get("dias").front(), ' ');
  EXPECT_EQ(table.Get("dias").back(), ' ');
}

}  // namespace
}  // namespace tri
