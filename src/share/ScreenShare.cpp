/*
 * Runs one share as a sequence spread over frames. The capture only asks for a file, so the
 * sequence polls the disk until the picture is there or the wait runs out, and both ways end in
 * the same callback. The one thing kept between shares is the capturer.
 */
#include "share/ScreenShare.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "share/ShareBridge.h"

namespace {

ScreenShare::Capturer& CurrentCapturer() {
    static ScreenShare::Capturer capturer;
    return capturer;
}

}  // namespace

std::string ScreenShare::PicturePath() { return engine::Platform::PersistentDataPath() + "/image.png"; }

void ScreenShare::SetCapturer(Capturer capturer) { CurrentCapturer() = std::move(capturer); }

engine::Sequence ScreenShare::ShareCol(std::function<void(const std::string& notice)> done) {
    const std::string path = PicturePath();
    std::error_code ec;
    // The last share's picture must not pass for this one's.
    std::filesystem::remove(path, ec);
    // The screen as it is drawn after the switch to the screenshot parts.
    co_await engine::NextFrame{};
    // An empty function tests false, which is how an unset capturer falls through to the engine's
    // screenshot.
    if (const Capturer& capturer = CurrentCapturer()) {
        capturer(path);
    } else {
        engine::ScreenCapture::CaptureScreenshot(path);
    }
    // Measured in real time, so a paused or slowed game clock cannot stretch the wait.
    const double giveUp = engine::Time::RealtimeSinceStartup() + kWaitBound;
    bool there = false;
    // The file is tested before the clock, so a picture that is already there costs no extra
    // frame.
    while (!(there = std::filesystem::exists(path, ec)) && engine::Time::RealtimeSinceStartup() < giveUp) {
        co_await engine::NextFrame{};
    }
    std::string notice;
    if (there) {
        notice = ShareBridge::Current().Share(kText, "", path);
    } else {
        engine::Log::Warning("share: no picture at " + path + " after " + std::to_string(kWaitBound) + " s");
        notice = kNoPicture;
    }
    if (done) done(notice);
}
