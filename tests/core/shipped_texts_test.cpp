#include <string>

#include <gtest/gtest.h>

#include "platform/localization/localization_table.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

// The home scene's own texts must ship with the game; a missing row shows its key instead.
TEST(ShippedTexts, HoldEveryKeyTheHomeSceneLooksUp) {
  LocalizationTable texts;
  std::string error;
  ASSERT_TRUE(texts.Load(test::SourceDir() / "data" / "lang" / "texts.tsv", &error)) << error;
  for (const char* key : {"No Internet", "OtherLogin", "New Version", "ServerClosed", "ConfirmQuit", "dias",
                          "GooglePlay", "Aceptar", "Cancelar", "Cerrar", "Salir", "Invitado",
                          "Bienvenido, introduce tu alias", "Error 0", "Error 1", "Error 2", "ForceClose"}) {
    EXPECT_TRUE(texts.Has(key)) << key;
  }
  for (const char* language : {"Spanish", "English"}) {
    ASSERT_TRUE(texts.SetCurrentLanguage(language));
    const std::string closed = texts.Get("ServerClosed");
    EXPECT_NE(closed.find("[Time]"), std::string::npos) << language;
    EXPECT_NE(closed.find("[End]"), std::string::npos) << language;
  }
}

// The taken-alias message names the alias through its placeholder, in every language.
TEST(ShippedTexts, TheTakenAliasMessageNamesTheAliasInEveryLanguage) {
  LocalizationTable texts;
  std::string error;
  ASSERT_TRUE(texts.Load(test::SourceDir() / "data" / "lang" / "texts.tsv", &error)) << error;
  for (const std::string& language : texts.languages()) {
    ASSERT_TRUE(texts.SetCurrentLanguage(language));
    EXPECT_NE(texts.Get("Error 0").find("[Name]"), std::string::npos) << language;
  }
}

}  // namespace
}  // namespace tri
