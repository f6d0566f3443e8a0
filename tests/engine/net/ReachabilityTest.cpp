// The network reachability check: an injected probe answers until it is removed again.
#include <gtest/gtest.h>

#include "engine/platform/Reachability.h"

using engine::NetworkReachability;
using engine::Reachability;

TEST(ReachabilityTest, AnInjectedProbeAnswersUntilRemoved) {
    int calls = 0;
    for (NetworkReachability injected : {NetworkReachability::NotReachable, NetworkReachability::Reachable}) {
        Reachability::SetProbe([&] {
            ++calls;
            return injected;
        });
        EXPECT_EQ(Reachability::Internet(), injected);
    }
    EXPECT_EQ(calls, 2);
    Reachability::SetProbe({});
    EXPECT_EQ(Reachability::Internet(), Reachability::FromInterfaces());
    EXPECT_EQ(calls, 2);
}
