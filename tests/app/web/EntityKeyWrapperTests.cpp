#include "Systems/Web/EntityKeyWrapper.h"

#include <gtest/gtest.h>

#include <unordered_map>

using Orvana::Systems::Web::EntityKeyWrapper;

TEST(EntityKeyWrapper, ComparesAndHashesByIdTextAndAlwaysTurnsIntoAGroupKey) {
    const EntityKeyWrapper absent, alsoAbsent, a("AB12"), sameAsA(std::string("AB12")), lower("ab12");
    EXPECT_EQ(absent, alsoAbsent);
    EXPECT_NE(absent, EntityKeyWrapper(""));
    EXPECT_EQ(a, sameAsA);
    EXPECT_NE(a, lower); // ordinal
    EXPECT_EQ(std::hash<EntityKeyWrapper>()(absent), 0u);

    std::unordered_map<EntityKeyWrapper, int> byKey{{a, 1}, {absent, 2}};
    EXPECT_EQ(byKey.at(sameAsA), 1);
    EXPECT_EQ(byKey.at(alsoAbsent), 2);
    EXPECT_EQ(byKey.count(lower), 0u);

    const EntityKeyWrapper fromPlayer(PlayFab::EntityKey{"P1", "title_player_account"});
    const PlayFab::EntityKey back = fromPlayer;
    EXPECT_EQ(back.Id, "P1");
    EXPECT_EQ(back.Type, "group");
}
