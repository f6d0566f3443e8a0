// The colour rules, the play-field rectangle and the play-time / hit-rate formats shared by play, results and rankings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "field/BulletColors.h"

// Static only: every operation is pure, so shots, enemies and screens can call it from anywhere.
class ZintraMaker {
public:
    ZintraMaker() = delete;

    // The play field in world units; hits only count inside it (bounds included, z ignored).
    static constexpr engine::Vector3 GameRange_Max{1.5f, 2.7f, 0.0f};
    static constexpr engine::Vector3 GameRange_Min{-1.5f, -2.7f, 0.0f};

    // What a single-colour shot leaves behind when it meets a single-colour enemy of another colour.
    // The shot and the enemy leave the field in every case; this says what takes their place.
    struct ChangeResult {
        enum class Kind { Nothing, Create, Kill };
        Kind kind = Kind::Nothing;
        // The colour code to create (a mixed shot, a coloured enemy or an EX code); only for Create.
        BulletColors color = BulletColors::Red;
        // The kill effect's name ("EnemyKill_R" ...); only for Kill.
        std::string_view killEffect;

        bool operator==(const ChangeResult&) const = default;
    };

    // True when some colour of `m_colors` equals some colour of `c_colors`; the enemy passes its set first.
    static bool GetDamageColor(std::span<const BulletColors> m_colors, std::span<const BulletColors> c_colors);

    // The change table, by shot colour and enemy colour. A shot of the enemy's own colour, a mixed or
    // non-primary shot colour and a mixed enemy all give Nothing.
    static ChangeResult GetChangeResult(BulletColors shot, BulletColors enemy);

    static bool hitCheck(engine::Vector3 pos);

    // Seconds as "mm:ss"; minutes grow past two digits ("100:00").
    static std::string FormatTime(float time);
    // Seconds as "mm:ss:cc" (hundredths), or beyond 5999.99 s as "mmm:ss:" and thousandths (padded to
    // two digits only, as the rankings have always shown them), capped at 59999.99 s; without
    // `textMode` the separators are left out.
    static std::string FormatTime_Quick(float time, bool textMode);
    // Whole seconds (floor), at most 5999 (99:59), as the best times are stored.
    static std::int32_t FormatTimeToInt(float time);
    // Hit rate in percent, rounded half to even, at most 999; one shot can hit several enemies.
    static std::int32_t FormatRate(std::int32_t Shot, std::int32_t Hit);
};
