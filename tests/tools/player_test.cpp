/*
 * Starts the app through the player fixture and checks the menu, a refused tap and the spelling
 * lookups.
 */
#include "tests/support/player.h"

namespace brivomar {
namespace {

TEST_F(Player, ReachesTheMenuAndKnowsItsSpelling) {
    start();
    EXPECT_EQ(launcher(), "menu");
    EXPECT_THROW(tap("nothing"), DriverError);
    EXPECT_TRUE(isRightSpelling("MURMUR"));
    EXPECT_FALSE(isRightSpelling("MERMUR"));
    EXPECT_EQ(rightSpellingOf("MERMUR"), "MURMUR");
}

}  // namespace
}  // namespace brivomar
