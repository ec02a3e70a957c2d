/*
 * Checks signing in and out of game services against a simulated account that decides the outcome.
 * Authenticate reads the account at the time of the call and reports through onAuthStatusChanged
 * in the next frame; until then the player is not signed in. SignOut works at once, sends no event
 * and also cancels a sign-in that is still waiting.
 */
#include "platform/services/game_services.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace tri {
namespace {

class GameServicesTest : public test::ServicesTest {
 protected:
  GameServicesTest() {
    // Each event becomes one string, with the error added only if there is one, so a status that
    // comes with an unexpected error fails the comparison.
    games.onAuthStatusChanged.Add([this](GameServicesStatus status, std::optional<std::string> error) {
      journal.push_back(std::string(GameServicesStatusName(status)) + (error ? " error: " + *error : ""));
    });
  }
  GameServices games{engine};
};

// The sign-in succeeds even without a player id, so an empty LocalPlayerId does not mean that
// nobody is signed in.
TEST_F(GameServicesTest, SignInOutcomes) {
  using Outcome = GameServicesAccount::Outcome;
  struct Case {
    const char* name;
    Outcome outcome;
    std::string playerId;
    std::string event;
    bool signedIn;
    std::string localId;
  };
  const std::vector<Case> cases = {
      {"succeeds", Outcome::SignInSucceeds, "g42", "Authenticated", true, "g42"},
      {"fails", Outcome::SignInFails, "g42", "Unauthenticated error: Sign-in failed", false, ""},
      {"without a player id", Outcome::SignInSucceeds, "", "Authenticated", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one object, so the session of the previous case has to end before this one
    // can expect to start signed out.
    games.SignOut();
    journal.clear();
    games.account().outcome = c.outcome;
    games.account().playerId = c.playerId;
    games.account().loginName = "runner";
    games.Authenticate();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(games.IsSignedIn());
    Frames(1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], c.event);
    EXPECT_EQ(games.IsSignedIn(), c.signedIn);
    EXPECT_EQ(games.LocalPlayerId(), c.localId);
    EXPECT_EQ(games.LocalPlayerLoginName(), c.signedIn ? "runner" : "");
  }
}

TEST_F(GameServicesTest, SignOutEndsTheSessionQuietly) {
  games.Authenticate();
  Frames(1);
  ASSERT_TRUE(games.IsSignedIn());
  games.SignOut();
  EXPECT_FALSE(games.IsSignedIn());
  EXPECT_EQ(games.LocalPlayerId(), "");
  Frames(2);
  // The one entry is from the sign-in; signing out adds none.
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(games.signOutCount(), 1);
}

TEST_F(GameServicesTest, SignOutDuringASignInCancelsIt) {
  games.Authenticate();
  games.SignOut();
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(games.IsSignedIn());
}

TEST_F(GameServicesTest, AccountChosenAfterAuthenticateDoesNotChangeIt) {
  games.Authenticate();
  games.account().outcome = GameServicesAccount::Outcome::SignInFails;
  Frames(1);
  EXPECT_TRUE(games.IsSignedIn());
  // The account is now set to fail, but an existing session is confirmed without a new attempt, so
  // the second event is "Authenticated" as well.
  games.Authenticate();  // already signed in: reported again
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Authenticated", "Authenticated"}));
  EXPECT_EQ(games.authenticateCount(), 2);
}

}  // namespace
}  // namespace tri
