// The title's ranking board with a full list of 300 rows, headless: frame times with the panel closed,
// with the board's pooled rows, and with one node per row as a plain list would build them; each
// steady and while the list scrolls every frame.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ranking/BackendSettings.h"
#include "ranking/RankingGroup.h"
#include "ranking/RankingNode.h"
#include "ranking/RankingPanel.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "title/CanvasTitle.h"
#include "title/StartLogoGroup.h"
#include "ui/UIManager_Title.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 300;
constexpr int kWarmupFrames = 60;
constexpr int kFrames = 3000;

enum class List { Closed, Pooled, NodePerRow };

struct Result {
    // Empty when the title or its board could not be set up; the reason is in `failure`.
    std::string failure;
    // The frame in which the list arrives (its rows made and written), then steady or scrolling frames.
    double arrivalMicros = 0;
    double p50 = 0, p99 = 0, framesPerSecond = 0;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

std::array<std::string, 5> RowTexts(int i) {
    return {std::to_string(i), "Player" + std::to_string(i), std::to_string(30 - i / 10), "12:34", "78%"};
}

Result Run(List list, bool scrolling, const std::string& userDir) {
    engine::Random::Seed(1);
    engine::Platform::SetPersistentDataPath(userDir);
    SaveData::Instance().SetPath(userDir + "/");
    SaveData::Clear();
    engine::HeadlessDriver driver;
    Result result;
    if (!GameSetup::Setup(driver.GetWorld())) {
        result.failure = "the game did not set up";
        return result;
    }
    BackendSettings settings;
    settings.startLocalServer = false;
    Backend::Use(settings, std::nullopt);
    engine::GameObject& carried = engine::GameObject::Create("Takeover");
    carried.AddComponent<Takeover>().TitleCallEnd = true;
    engine::DontDestroyOnLoad(carried);
    // A player who has been through the tutorial, so the title stays (a new player is sent on to it).
    engine::Instantiate(*engine::Resources::Load<engine::GameObject>("prefabs/managers/SaveManager"));
    SaveManager::Instance().TmpPlayerData->TutorialEnd = 1;
    if (!driver.GetWorld().LoadSceneNow("Title")) {
        result.failure = "the title scene did not load";
        return result;
    }
    driver.Step(kWarmupFrames);
    CanvasTitle* canvas = UIManager_Title::Canvas();
    if (!canvas || !canvas->m_RankingGroup) {
        result.failure = canvas ? "the title has no ranking board" : "the title has no canvas";
        return result;
    }
    RankingGroup& board = *canvas->m_RankingGroup;
    engine::ScrollRect* scroll = board.GetGameObject().GetComponentInChildren<engine::ScrollRect>(true);

    if (list != List::Closed) {
        canvas->m_StartLogoGroup->GetGameObject().SetActive(false);
        board.GetGameObject().SetActive(true);
        RankingPanel& panel = board.Panel();
        panel.gridShown = true;
        const auto arrival = Clock::now();
        if (list == List::Pooled) {
            for (int i = 1; i <= kRows; ++i) panel.rows.push_back({RowTexts(i)});
        } else {
            // Every row its own node under the list, placed as the board places its rows.
            for (int i = 0; i < kRows; ++i) {
                engine::GameObject& row = engine::Instantiate(*board.Node, &board.GridParent->GetTransform());
                auto* rt = row.GetComponent<engine::RectTransform>();
                rt->SetAnchors({0.5f, 1}, {0.5f, 1});
                rt->SetPivot({0.5f, 1});
                rt->SetAnchoredPosition({0, -(board.listPadding + board.rowPitch * static_cast<float>(i))});
                row.GetComponent<RankingNode>()->Show(RowTexts(i + 1), false);
            }
        }
        ++panel.revision;
        driver.Step();
        result.arrivalMicros = std::chrono::duration<double, std::micro>(Clock::now() - arrival).count();
        if (list == List::NodePerRow) {
            auto* content = board.GridParent->GetComponent<engine::RectTransform>();
            content->SetSizeDelta({content->SizeDelta().x, board.listPadding * 2 + board.rowPitch * kRows});
        }
        driver.Step(kWarmupFrames);
    }

    std::vector<double> micros;
    micros.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        // Down the list and back up again, a little every frame.
        if (scrolling && scroll) {
            const float phase = static_cast<float>(f % 600) / 300.0f;
            scroll->SetVerticalNormalizedPosition(phase <= 1 ? 1 - phase : phase - 1);
        }
        const auto start = Clock::now();
        driver.Step();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    double total = 0;
    for (double us : micros) total += us;
    result.p50 = Percentile(micros, 0.5);
    result.p99 = Percentile(micros, 0.99);
    result.framesPerSecond = total > 0 ? kFrames / (total * 1e-6) : 0;
    return result;
}

}  // namespace

int main() {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("ZINTRA_DATA_DIR")) ::setenv("ZINTRA_DATA_DIR", ZINTRA_CHECKOUT_DATA, 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "zintra-bench-ranking-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const struct {
        const char* name;
        List list;
    } cases[] = {{"panel closed", List::Closed}, {"300 rows, pooled", List::Pooled}, {"300 rows, one node each", List::NodePerRow}};
    std::printf("%-26s %-9s %12s %9s %9s %12s\n", "title", "list", "frames/s", "p50 us", "p99 us", "arrival us");
    for (const auto& c : cases) {
        for (bool scrolling : {false, true}) {
            const Result r = Run(c.list, scrolling, pattern);
            if (!r.failure.empty()) {
                std::fprintf(stderr, "%s: %s\n", c.name, r.failure.c_str());
                std::filesystem::remove_all(pattern);
                return 1;
            }
            std::printf("%-26s %-9s %12.0f %9.1f %9.1f %12.0f\n", c.name, scrolling ? "scrolling" : "steady", r.framesPerSecond,
                        r.p50, r.p99, r.arrivalMicros);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return 0;
}
