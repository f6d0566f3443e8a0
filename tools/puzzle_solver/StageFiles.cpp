/*
 * Turns stage templates into the solver's Stage values, either all those of a catalog or one from
 * a file. Each entry point finds the stage's root object and passes it to ReadStage, which takes
 * the budget and marker positions from its components. A failure returns nothing and leaves its
 * text in `error`, which is not written on success.
 */
#include "GameData.h"

#include <filesystem>
#include <fstream>

#include "core/ScriptableManager.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonUtility.h"
#include "puzzle/PuzzleEventObject.h"
#include "puzzle/PuzzleMarker.h"

namespace puzzle_solver {

namespace {

// The marker container's children, whatever object the budget's component points to.
std::optional<Stage> ReadStage(const engine::GameObject& root, std::string& error) {
    const PuzzleEventObject* event = root.GetComponent<PuzzleEventObject>();
    if (!event || !event->PuzzleObject) {
        error = root.Name() + ": the stage needs a PuzzleEventObject pointing to its marker container";
        return std::nullopt;
    }
    Stage stage{root.Name(), event->MaxShotCount, {}};
    const engine::Transform& markers = event->PuzzleObject->GetTransform();
    for (const engine::Transform* child : markers.Children()) {
        const PuzzleMarker* marker = child->GetGameObject().GetComponent<PuzzleMarker>();
        // Children without a marker are passed over, so marker numbers in messages count marked
        // children only.
        if (!marker) continue;
        // The stage is built at the origin, so a marker's world position is where its enemy stands.
        const engine::Vector3 at = child->Position() - root.GetTransform().Position();
        stage.markers.push_back({static_cast<int>(marker->_Type), at.x, at.y});
    }
    return stage;
}

}  // namespace

std::optional<Stage> StageFromTemplate(const engine::GameObject& root, std::string& error) {
    return ReadStage(root, error);
}

std::optional<std::vector<CatalogStage>> LoadCatalog(const std::string& path, std::string& error) {
    const auto* puzzles = engine::Resources::Load<PuzzleDataCatalog>(path);
    if (!puzzles) {
        error = path + ": no puzzle catalog loads from there";
        return std::nullopt;
    }
    std::vector<CatalogStage> stages;
    // One bad entry fails the whole catalog; the stages read before it are not returned.
    for (std::size_t i = 0; i < puzzles->_PuzzleDataList.size(); ++i) {
        const PuzzleData& entry = puzzles->_PuzzleDataList[i];
        if (!entry.PuzzleObj) {
            error = "stage " + std::to_string(i + 1) + " of the puzzle catalog has no template";
            return std::nullopt;
        }
        auto stage = ReadStage(*entry.PuzzleObj, error);
        if (!stage) return std::nullopt;
        stages.push_back({std::move(*stage), entry.CameraFarId});
    }
    return stages;
}

std::optional<Stage> LoadStageFile(engine::World& world, const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are made absolute and canonical because lexically_relative compares text only and
    // would be misled by links or dots.
    const fs::path full = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const fs::path data = fs::weakly_canonical(fs::absolute(engine::Resources::DataDirectory(), ec), ec);
    const fs::path relative = full.lexically_relative(data);
    // A relative path that is empty or begins with \"..\" lies outside the data folder. Inside it,
    // stages/A.json becomes the resource path \"stages/A\", without the extension.
    if (!relative.empty() && *relative.begin() != ".." && full.extension() == ".json") {
        const std::string path = relative.parent_path().empty()
                                     ? relative.stem().string()
                                     : (relative.parent_path() / relative.stem()).generic_string();
        std::string loadError;
        if (const engine::Object* loaded = engine::Resources::TryLoad(path, loadError)) {
            if (const auto* root = dynamic_cast<const engine::GameObject*>(loaded)) return ReadStage(*root, error);
            error = file + ": not a stage template";
            return std::nullopt;
        }
        // A file in the data folder that fails to load ends here and is not tried again by the
        // direct parse below.
        error = loadError;
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    engine::Json json = engine::Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    engine::ObjectTreeBuilder builder(world, engine::ObjectTreeBuilder::Kind::Template);
    builder.BeginFile(file);
    // Build runs only after Parse has succeeded, and either one leaves its message in the builder.
    if (!builder.Parse(json, "$") || !builder.Build(nullptr)) {
        error = builder.Error();
        return std::nullopt;
    }
    // The Stage gets its own copies of the name and numbers, so it does not depend on the builder
    // after the return.
    return ReadStage(*builder.Roots().front(), error);
}

}  // namespace puzzle_solver
