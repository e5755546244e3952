// The match runner's figures: the score's interval, the Elo it stands for, the SPRT verdict.
#include <gtest/gtest.h>

#include "tools/match/stats.h"

TEST(MatchStats, IntervalsHoldAtTheEndsAndNarrowWithGames) {
  struct Case {
    match::Tally tally;
    double low, high;
  };
  const Case cases[] = {
      {{20, 0, 0}, 0.839, 1.000},     // all won: a wide interval for a few games
      {{400, 0, 0}, 0.990, 1.000},
      {{0, 0, 20}, 0.000, 0.161},
      {{100, 0, 100}, 0.432, 0.568},
      {{90, 20, 90}, 0.432, 0.568},   // draws count half
      {{380, 0, 20}, 0.924, 0.967},
  };
  for (const Case& c : cases) {
    const match::Figures f = match::figures(c.tally);
    EXPECT_NEAR(f.score_low, c.low, 0.002) << c.tally.wins << "-" << c.tally.draws << "-" << c.tally.losses;
    EXPECT_NEAR(f.score_high, c.high, 0.002) << c.tally.wins << "-" << c.tally.draws << "-" << c.tally.losses;
    EXPECT_LE(f.elo_low, f.elo);
    EXPECT_LE(f.elo, f.elo_high);
  }
  EXPECT_NEAR(match::elo_of(0.75), 190.8, 0.1);
}

TEST(MatchStats, SprtDecidesOnlyOnClearEvidence) {
  EXPECT_EQ(match::figures({150, 0, 50}).verdict, "H1 (stronger)");
  EXPECT_EQ(match::figures({50, 0, 150}).verdict, "H0 (not stronger)");
  EXPECT_EQ(match::figures({5, 0, 5}).verdict, "continue");
}
