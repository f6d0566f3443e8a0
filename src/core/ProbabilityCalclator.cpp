#include "core/ProbabilityCalclator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

int ProbabilityCalclator::PercentDecimals(float percent) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::general);
    if (ec != std::errc{}) return 0;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

    // Very small or large percents come out in exponent form ("1.5e-05"); the decimals they are
    // written with are then the mantissa's decimals minus the exponent.
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    int decimals = 0;
    const std::size_t dot = mantissa.find('.');
    if (dot != std::string_view::npos && dot > 0) decimals = static_cast<int>(mantissa.size() - dot - 1);
    if (e != std::string_view::npos) {
        int exponent = 0;
        const std::string_view rest = text.substr(e + 1);
        const char* first = rest.data() + (!rest.empty() && rest.front() == '+' ? 1 : 0);
        std::from_chars(first, rest.data() + rest.size(), exponent);
        decimals -= exponent;
    }
    return std::clamp(decimals, 0, kMaxPercentDecimals);
}

ProbabilityCalclator::PercentDraw ProbabilityCalclator::ToPercentDraw(float percent) {
    int m = 1;
    for (int i = PercentDecimals(percent); i > 0; --i) m *= 10;
    PercentDraw draw;
    draw.range = m * 100;
    const float scaled = percent * static_cast<float>(m);
    // Clamped so a percent above 100 (always true) or a broken value cannot overflow the conversion.
    if (std::isnan(scaled)) draw.threshold = 0;
    else draw.threshold = static_cast<int>(std::clamp(scaled, 0.0f, static_cast<float>(draw.range)));
    return draw;
}

bool ProbabilityCalclator::DetectFromPercent(int percent) { return DetectFromPercent(static_cast<float>(percent)); }

bool ProbabilityCalclator::DetectFromPercent(float percent) {
    const PercentDraw draw = ToPercentDraw(percent);
    return engine::Random::Range(0, draw.range) < draw.threshold;
}
