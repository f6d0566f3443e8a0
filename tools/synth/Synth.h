// The game's sound maker: renders effect clips and music loops from their parameters (oscillators,
// noise, envelopes, pitch slides, filters, chords, step sequences) into 16-bit mono WAV files.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
// Every effect peaks here; music never goes above it.
inline constexpr double kPeakDb = -3.0;

// Mono samples in -1..1 at kSampleRate.
using Buffer = std::vector<float>;

// A parameter file: {"effects": {name: clip, ...}, "music": {name: song, ...}}. Throws
// std::runtime_error naming the clip and the key for a parameter that is missing or wrong.
struct Rendered {
    std::string name;
    Buffer samples;
    bool loop = false;
};
std::vector<Rendered> RenderFile(const nlohmann::json& file);

// An effect: layers summed, peak-normalised to kPeakDb, with short fades at both ends.
Buffer RenderEffect(const nlohmann::json& clip);
// A song rendered as one seamless loop: tails that run past the end wrap around to the start, and
// the loop starts at a rising zero crossing. Normalised towards its RMS target below the peak ceiling.
Buffer RenderMusic(const nlohmann::json& song);

// 16-bit PCM, mono, kSampleRate. False when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples);

// "A4" = 440 Hz; sharps "#" and flats "b" ("F#3", "Bb2"). Throws on anything else.
double NoteFrequency(const std::string& note);

}  // namespace synth
