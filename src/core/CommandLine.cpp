/*
 * Turns argv into a CommandLine with CLI11 and later merges it with the player's settings file.
 * Flags with a number or size are first kept as text, so that the check functions can refuse them
 * in plain words; Parse converts them only after every check has passed. A check returns an empty
 * string for good input and the complaint otherwise. Parse must run before StageCheck and Apply,
 * which read what it stored; StageCheck also needs the number of stages from the loaded catalog.
 */
#include "core/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/Platform.h"

namespace {

// CLI11's own messages for numbers read "Could not convert" or print the whole double range; these
// say what the flag wants instead.
std::string SecondsCheck(const std::string& text) {
    // from_chars must use up the whole text, so "30s" fails, and so does empty text. It also reads
    // "inf" and "nan", which is why the value is tested for being finite.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0)
        return "expects a number of seconds, 0 or more (for example 30 or 2.5), not \"" + text + "\"";
    return {};
}

std::string SeedCheck(const std::string& text) {
    // Reading into an unsigned type refuses a minus sign, and a number above 64 bits comes back as
    // an error instead of wrapping.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return "expects a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
    return {};
}

// Used by the size test and by its message, so the two cannot drift apart.
constexpr int kWindowMin = 90, kWindowMax = 16384;

// "WxH" in window units, each side 90 to 16384; false for anything else.
bool ReadWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x; a second one, as in "540x960x2", is left over in the height and fails
    // it. Width may already be written when the result is false, so use the outputs only on true.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto side = [](const char* first, const char* last, int& value) {
        const auto [ptr, ec] = std::from_chars(first, last, value);
        return ec == std::errc() && ptr == last && first != last && value >= kWindowMin && value <= kWindowMax;
    };
    return side(text.data(), text.data() + x, width) && side(text.data() + x + 1, text.data() + text.size(), height);
}

std::string WindowCheck(const std::string& text) {
    // The numbers are thrown away here; Parse reads the same text again once it is accepted.
    int width = 0, height = 0;
    if (ReadWindowSize(text, width, height)) return {};
    return "expects a size WIDTHxHEIGHT in window units, each " + std::to_string(kWindowMin) + " to " +
           std::to_string(kWindowMax) + " (for example 540x960), not \"" + text + "\"";
}

std::string StageNumberCheck(const std::string& text) {
    // Reading into an int also refuses numbers too large for one, which the later conversion in
    // Parse depends on.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < 1)
        return "expects a puzzle stage number, 1 or more (for example 1 or 12), not \"" + text + "\"";
    return {};
}

std::string AutoplayCheck(const std::string& text) {
    // Empty text passes because --autoplay may stand without a value.
    if (text.empty() || text == "perfect" || text == "human") return {};
    return "expects perfect or human, not \"" + text + "\"";
}

std::string SceneList() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop just
    // ends and the help text reports that none were found.
    std::error_code ec;
    const fs::path folder = fs::path(engine::Platform::DataDirectory()) / "scenes";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting keeps the help text stable.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none found in " + folder.string() : list;
}

}  // namespace

// Some flags write straight into `out`, others go through locals that are converted at the end.
// After an exit code `out` may be half filled: "--stage 3 --scene Title" returns 2 with
// options.scene already set to Title.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv, CommandLine& out, std::ostream& help,
                                      std::ostream& err) {
    CLI::App cli{"Zintra: a colour action-puzzle game"};
    engine::ApplicationOptions& options = out.options;
    // Text still empty after parsing means the flag was not given, and the default in `options`
    // stays.
    std::string seconds;
    std::string seed;
    std::string window;
    cli.add_flag("--headless", options.headless, "no window and no audio device; frames of exactly 1/60 s");
    cli.add_option("--seconds", seconds, "quit after this many seconds of game frames")
        ->type_name("SECONDS")
        ->check(CLI::Validator(SecondsCheck, ""));
    cli.add_option("--scene", options.scene, "start in this scene instead of \"Title\"")->type_name("NAME");
    cli.add_option("--userdir", options.userDir, "the folder for the player's save data (also ZINTRA_USERDIR)")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "seed the random source, so a run can be repeated")
        ->type_name("N")
        ->check(CLI::Validator(SeedCheck, ""));
    std::string autoplay;
    CLI::Option* autoplayOption =
        cli.add_option("--autoplay", autoplay,
                       "let the built-in player play the game scenes with touches: perfect (the default, also "
                       "--autoplay alone) or human (reaction time, a few presses a second, some aim error)")
            ->type_name("[perfect|human]")
            ->expected(0, 1)
            ->check(CLI::Validator(AutoplayCheck, ""));
    bool edit = false;
    CLI::Option* editOption = cli.add_flag(
        "--edit", edit,
        "open the puzzle stage editor (the Puzzle scene with EditFlag set): place enemies, test them, export the stage");
    // --edit picks the scene itself, so the two cannot be combined. get_option finds only options
    // already added, so this must follow the --scene declaration.
    cli.get_option("--scene")->excludes(editOption);
    std::string stage;
    cli.add_option("--stage", stage,
                   "play this puzzle stage, 1-based as the stage list shows it (opens the Puzzle scene)")
        ->type_name("N")
        ->check(CLI::Validator(StageNumberCheck, ""))
        ->excludes(editOption);
    cli.add_flag("--reduce-motion", out.reduceMotion,
                 "the camera shakes a quarter as far and flashes are dimmer, shorter and rarer (also reduceMotion in "
                 "settings.json)");
    cli.add_flag("--glyphs", out.glyphs,
                 "draw a shape for its colour on every shot, enemy and shot button (also glyphs in settings.json)");
    bool fullscreen = false, windowed = false;
    CLI::Option* fullscreenOption =
        cli.add_flag("--fullscreen", fullscreen, "cover the desktop, the picture letterboxed 9:16 (also fullscreen in "
                                                 "settings.json; Alt+Enter or F11 switches)");
    cli.add_flag("--windowed", windowed, "open a window even when settings.json asks for full screen")
        ->excludes(fullscreenOption);
    cli.add_flag("--mute", out.mute, "start with the sound off for this run (the stored sound setting stays as it is)");
    cli.add_option("--screenshot", options.screenshot,
                   "write the last frame, drawn offscreen at 1080x1920, to this PNG file (works with --headless)")
        ->type_name("FILE");
    cli.add_option("--window", window, "open the window at this size instead of 9:16 fitted to the display")
        ->type_name("WxH")
        ->check(CLI::Validator(WindowCheck, ""));
    cli.add_option("--journal", options.journal, "write the run journal to this file: one JSON line per event")
        ->type_name("FILE");
    cli.add_option("--record-input", options.recordInput,
                   "write every touch and key of the run, with its frame, to this file (for --replay)")
        ->type_name("FILE");
    cli.add_option("--replay", options.replay,
                   "play the input of a --record-input file instead of the live input (same --seed, same run)")
        ->type_name("FILE");
    // Built on every start, not just for --help, so the scenes folder is read each time.
    cli.footer("Scenes: " + SceneList() + "\nGame data: " + engine::Platform::DataDirectory() +
               "\nPlayer data: " + engine::Platform::DefaultPersistentDataPath() + " (unless --userdir is given)");
    // CallForHelp derives from ParseError and must be caught first, or asking for help would end
    // as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        help << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << e.what() << "\nRun with --help to see every flag.\n";
        return 2;
    }
    if (edit) options.scene = kEditorScene;
    if (!stage.empty()) {
        // Tested before the scene is overwritten below; naming the puzzle scene explicitly is
        // harmless and allowed.
        if (cli.get_option("--scene")->count() > 0 && options.scene != kPuzzleScene) {
            err << "--stage plays a puzzle stage: give it alone or with --scene " << kPuzzleScene << ", not with --scene "
                << options.scene << "\nRun with --help to see every flag.\n";
            return 2;
        }
        options.scene = kPuzzleScene;
        // The check has already proved this a whole number from 1 up that fits an int.
        out.stage = std::atoi(stage.c_str());
    }
    // The count tells a bare --autoplay from no flag at all, as the text can be empty in both
    // cases.
    out.autoplay = autoplayOption->count() > 0;
    out.autoplayHuman = autoplay == "human";
    if (!seconds.empty()) options.seconds = std::strtod(seconds.c_str(), nullptr);
    if (!seed.empty()) options.seed = std::strtoull(seed.c_str(), nullptr, 10);
    // The result can be ignored because WindowCheck accepted the same text.
    if (!window.empty()) ReadWindowSize(window, options.windowWidth, options.windowHeight);
    // The two flags exclude each other, so --windowed alone stores false; with neither, the value
    // stays unset and Apply asks the file.
    if (fullscreen || windowed) out.fullscreenFlag = fullscreen;
    return std::nullopt;
}

std::string CommandLine::StageCheck(std::size_t stageCount) const {
    // Stage numbers are 1-based, so with 10 stages 10 passes and 11 is refused. The cast is fine
    // because Parse admits nothing below 1.
    if (!stage || static_cast<std::size_t>(*stage) <= stageCount) return {};
    return "--stage " + std::to_string(*stage) + ": the game has " + std::to_string(stageCount) + " puzzle stages (1 to " +
           std::to_string(stageCount) + ")";
}

// Changes this object as well as returning the merged settings, so options are ready for the
// application afterwards.
PlayerSettings CommandLine::Apply(const PlayerSettings& file) {
    // Zero means no --window. Both sides are replaced together, so a flag's width is never paired
    // with the file's height.
    if (options.windowWidth == 0 || options.windowHeight == 0) {
        options.windowWidth = file.windowWidth;
        options.windowHeight = file.windowHeight;
    }
    // Either source can switch these three on, and neither can switch off what the other asked
    // for.
    mute = mute || file.mute;
    reduceMotion = reduceMotion || file.reduceMotion;
    glyphs = glyphs || file.glyphs;
    // Unlike the switches above, a flag wins both ways: --windowed beats a file that asks for full
    // screen.
    options.fullscreen = fullscreenFlag.value_or(file.fullscreen);
    // Starts from the file's copy so that settings without a flag carry over. The result includes
    // this run's flags: --mute gives mute true even when the file says false.
    PlayerSettings inForce = file;
    inForce.windowWidth = options.windowWidth;
    inForce.windowHeight = options.windowHeight;
    inForce.mute = mute;
    inForce.reduceMotion = reduceMotion;
    inForce.glyphs = glyphs;
    inForce.fullscreen = options.fullscreen;
    return inForce;
}
