#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/JsonUtility.h"
#include "engine/physics/Physics2D.h"

using engine::Physics2D;

namespace {

std::string DataDir() {
    const char* dir = std::getenv("ZINTRA_DATA_DIR");
    return dir ? dir : "data";
}

// The shipped collision matrix lets through every pair of layers that the field objects' contact
// handlers act on (settings/LayerSettings), and only those among the field's layers: the others
// would be reported every step to handlers that ignore them.
TEST(LayerMatrixTest, TheShippedMatrixLetsTouchExactlyTheLayersTheFieldObjectsTest) {
    engine::HeadlessDriver driver;
    ASSERT_TRUE(Physics2D::LoadSettings(DataDir() + "/settings/physics.json"));
    std::ifstream file(DataDir() + "/settings/LayerSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::Json layers;
    ASSERT_TRUE(engine::ParseJson(text.str(), layers));

    constexpr int kEnemy = 8, kShot = 9, kFirstFieldLayer = 8, kLastFieldLayer = 11;
    // Each side's handler: the enemy's tests the other side's layer against its target mask, the
    // shot's against its limit mask.
    const auto enemyTests = layers["TargetLayerMask_Enemy"].get<std::uint32_t>();
    const auto shotTests = layers["LimitLayer_Bullet"].get<std::uint32_t>();
    for (int a = kFirstFieldLayer; a <= kLastFieldLayer; ++a) {
        for (int b = kFirstFieldLayer; b <= kLastFieldLayer; ++b) {
            const bool acted = (a == kEnemy && (enemyTests >> b & 1u)) || (b == kEnemy && (enemyTests >> a & 1u)) ||
                               (a == kShot && (shotTests >> b & 1u)) || (b == kShot && (shotTests >> a & 1u));
            EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(a, b), acted) << "layers " << a << " and " << b;
        }
    }
}

}  // namespace
