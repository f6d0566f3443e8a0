// Shared set-up of the asset tests: a headless world whose data folder is a fresh temporary directory, and small test types.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace asset_test {

enum class Hue : std::int32_t { Red = 0, Green = 1, Blue = 2 };

}  // namespace asset_test

// A specialisation has to stand in a namespace enclosing the template, so asset_test closes above
// and reopens below. The names and their order here appear in the loader's message for a wrong
// name: "one of Red, Green, Blue".
template <>
struct engine::EnumTraits<asset_test::Hue> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Red", 0}, {"Green", 1}, {"Blue", 2}};
        static constexpr EnumInfo info{"Hue", values};
        return info;
    }
};

namespace asset_test {

struct Step {
    std::int32_t count = 0;
    Hue hue = Hue::Red;
    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, count);
        ENGINE_FIELD(v, hue);
    }
};

// Stands for a data file of its own, unlike Step, which exists only inside other objects' fields.
class Catalog : public engine::Asset {
public:
    std::vector<Step> steps;
    std::vector<engine::Ref<engine::GameObject>> prefabs;
    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, steps);
        ENGINE_FIELD(v, prefabs);
    }
};

// Holds a field of every kind a data file can set. Counts wake-ups, so tests can see nothing woke early.
class Mover : public engine::Component {
    ENGINE_COMPONENT(Mover)

    float speed = 1;
    Hue hue = Hue::Red;
    engine::Vector3 direction;
    std::vector<Step> steps;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Mover> peer;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::GameObject> shot;
    engine::Ref<Catalog> catalog;
    // Whether `target` was already set when Awake ran.
    bool targetSetAtAwake = false;
    // Shared by all Movers, so the fixture's constructor sets it back to 0 for each test.
    static inline int awakeCount = 0;

    // The unknown-field error lists fields in this order, after type, id and enabled. The two
    // wake-up records are left out, so a data file cannot set them.
    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, speed);
        ENGINE_FIELD(v, hue);
        ENGINE_FIELD(v, direction);
        ENGINE_FIELD(v, steps);
        ENGINE_FIELD(v, target);
        ENGINE_FIELD(v, peer);
        ENGINE_FIELD(v, points);
        ENGINE_FIELD(v, shot);
        ENGINE_FIELD(v, catalog);
    }

protected:
    void Awake() override {
        ++awakeCount;
        targetSetAtAwake = static_cast<bool>(target);
    }
};

class AssetTest : public ::testing::Test {
protected:
    AssetTest() {
        static int counter = 0;
        // The process id separates test processes running at once and the counter separates tests
        // within one: process 4321 gets folders ending in 4321_0, then 4321_1.
        dir_ = std::filesystem::temp_directory_path() /
               ("zintra_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        engine::Resources::SetDataDirectory(dir_.string());
        // Types are registered per world, so each test's new world needs them again before it
        // loads anything.
        auto& registry = engine::ComponentRegistry::Of(driver_.GetWorld());
        engine::RegisterEngineComponents(registry);
        registry.Register<Mover>();
        registry.RegisterAsset<Catalog>("Catalog");
        Mover::awakeCount = 0;
    }
    ~AssetTest() override {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes data/<path>.json of the fixture folder.
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = dir_ / (path + ".json");
        // An output stream creates no folders, so "prefabs/Gun" needs its prefabs folder first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the test loads it.
        std::ofstream(file) << text;
    }
    // The full path as the loader's errors print it, for comparing messages.
    std::string File(const std::string& path) const { return (dir_ / (path + ".json")).string(); }

    engine::HeadlessDriver driver_;
    std::filesystem::path dir_;
};

}  // namespace asset_test
