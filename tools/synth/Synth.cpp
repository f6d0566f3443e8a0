/*
 * Turns JSON descriptions of sound effects and looped music into mono sample buffers and writes
 * them as 16-bit WAV. RenderFile walks the clips and hands each to RenderEffect or RenderMusic,
 * which parse instruments, work out when each note starts and how long it is held, and let
 * RenderVoice add the notes into a shared buffer. Effects are then faded and scaled to a peak
 * level, while music is built as a ring whose tails wrap to the start, then set to a loudness
 * through a soft limiter. Noise is seeded from the clip's name and drawn in rendering order, so
 * reordering layers or tracks changes the noise they get.
 */
#include "synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

using nlohmann::json;

constexpr double kTwoPi = 2 * std::numbers::pi;
// Effects: a fade of a few milliseconds at each end keeps the first and last samples at zero.
constexpr double kFadeInSeconds = 0.0015;
constexpr double kFadeOutSeconds = 0.006;

// Decibels of amplitude, 20 to each factor of ten: 0 gives 1, -6 gives about 0.5 and -20 gives
// 0.1.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The fallback is used only when the key is absent. A key that is present with another type, null
// included, throws instead of being passed over.
double Number(const json& j, const char* key, double fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where, std::string("\"") + key + "\" expects a number");
    return j[key].get<double>();
}

double Positive(const json& j, const char* key, double fallback, const std::string& where) {
    // The fallback goes through the same test as a given value, so a caller's default must be
    // above 0 too.
    const double v = Number(j, key, fallback, where);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused as well.
    if (!(v > 0)) Fail(where, std::string("\"") + key + "\" expects a number above 0");
    return v;
}

// A small fixed generator, so every build makes the same noise.
struct Noise {
    std::uint32_t state;
    // The shifts and xors below turn a zero state into zero for ever, so a zero seed is swapped
    // for a fixed nonzero one.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and taking 1 away centres it on zero as
        // -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// FNV-1a over the bytes. The cast makes bytes above 127 hash alike whether or not char is signed
// on the platform, which keeps the noise seeds the same everywhere.
std::uint32_t Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Envelope {
    double attack = 0.003;
    // Time for the level to fall from 1 most of the way to `sustain`; 0 holds at 1.
    double decay = 0.1;
    double sustain = 0;
    double release = 0.02;

    // After the gate the level falls along a squared curve from wherever Held had got to, so a
    // note let go during its attack does not jump. With gate 0.1 and release 0.02, at t = 0.11 r
    // is 0.5 and the level is a quarter of Held(0.1).
    double Level(double t, double gate) const {
        if (t >= gate) {
            // A zero release counts as already finished, which avoids dividing by it.
            const double r = release > 0 ? (t - gate) / release : 1;
            return r >= 1 ? 0 : Held(gate) * (1 - r) * (1 - r);
        }
        return Held(t);
    }
    // The level while the note is down: a straight rise to 1, then an exponential fall towards
    // `sustain`. The factor 5 leaves exp(-5), under 1% of the distance, once `decay` seconds have
    // passed after the attack.
    double Held(double t) const {
        if (t < attack) return t / attack;
        if (decay <= 0) return 1;
        return sustain + (1 - sustain) * std::exp(-(t - attack) * 5 / decay);
    }
};

// One sound source: an oscillator (or noise) through an envelope and an optional filter.
struct Instrument {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double gain = 1;
    Envelope env;
    // The pitch moves from the note to note × slideTo over slideTime, exponentially.
    double slideTo = 1;
    double slideTime = 0;
    // Semitones of depth at `vibratoRate` Hz.
    double vibratoRate = 0;
    double vibratoDepth = 0;
    // A second oscillator this many cents up (and the first as many down) thickens the tone.
    double detune = 0;
    // Noise held for 1/noiseHold s: a lower, grainier noise; 0 is white noise.
    double noiseHold = 0;
    // The pitch used when a layer lists no "notes", and by the "x" and "X" steps of a track.
    double freq = 440;
    FilterType filter = FilterType::None;
    double cutoff = 1000;
    double cutoffEnd = 0;
    double sweepTime = 0;
    double q = 0.707;
};

Wave ParseWave(const std::string& name, const std::string& where) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail(where, "\"wave\" expects sine, triangle, square, saw or noise, not \"" + name + "\"");
}

// The member defaults of Instrument serve as the fallbacks, so a missing key leaves its default in
// place. `where` grows with each nested object, so an error names the path to the bad value.
Instrument ParseInstrument(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expects an object");
    Instrument in;
    if (j.contains("wave")) {
        if (!j["wave"].is_string()) Fail(where, "\"wave\" expects a name");
        in.wave = ParseWave(j["wave"].get<std::string>(), where);
    }
    in.duty = Number(j, "duty", in.duty, where);
    // Both ends are excluded because at 0 or 1 a square wave would never change level.
    if (in.duty <= 0 || in.duty >= 1) Fail(where, "\"duty\" expects a number between 0 and 1");
    in.gain = Number(j, "gain", in.gain, where);
    if (j.contains("env")) {
        const json& e = j["env"];
        const std::string w = where + ".env";
        if (!e.is_object()) Fail(w, "expects an object");
        in.env.attack = Positive(e, "attack", in.env.attack, w);
        in.env.decay = Number(e, "decay", in.env.decay, w);
        // Out-of-range sustain is pulled into 0..1 instead of being refused, unlike the times
        // beside it.
        in.env.sustain = std::clamp(Number(e, "sustain", in.env.sustain, w), 0.0, 1.0);
        in.env.release = Positive(e, "release", in.env.release, w);
    }
    if (j.contains("slide")) {
        const json& s = j["slide"];
        const std::string w = where + ".slide";
        if (!s.is_object()) Fail(w, "expects an object");
        // A slide without "to" gets a ratio of 1, which leaves the pitch where it is. "to" must be
        // above 0 because it is the base of a power in RenderVoice.
        in.slideTo = Positive(s, "to", 1, w);
        in.slideTime = Positive(s, "time", 0.1, w);
    }
    if (j.contains("vibrato")) {
        const json& v = j["vibrato"];
        const std::string w = where + ".vibrato";
        in.vibratoRate = Positive(v, "rate", 5, w);
        in.vibratoDepth = Number(v, "depth", 0.3, w);
    }
    in.detune = Number(j, "detune", 0, where);
    in.noiseHold = Number(j, "noiseHold", 0, where);
    if (j.contains("note")) {
        if (!j["note"].is_string()) Fail(where, "\"note\" expects a note name such as \"A4\"");
        in.freq = NoteFrequency(j["note"].get<std::string>());
    }
    // Read after "note", with the note's pitch as the fallback, so an explicit "freq" wins when
    // both are given.
    in.freq = Positive(j, "freq", in.freq, where);
    if (j.contains("filter")) {
        const json& f = j["filter"];
        const std::string w = where + ".filter";
        if (!f.is_object() || !f.contains("type") || !f["type"].is_string()) Fail(w, "expects {\"type\", \"cutoff\"}");
        const std::string type = f["type"].get<std::string>();
        if (type == "lowpass") in.filter = FilterType::Lowpass;
        else if (type == "highpass") in.filter = FilterType::Highpass;
        else if (type == "bandpass") in.filter = FilterType::Bandpass;
        else Fail(w, "\"type\" expects lowpass, highpass or bandpass, not \"" + type + "\"");
        in.cutoff = Positive(f, "cutoff", in.cutoff, w);
        // Falls back to the cutoff read on the line above, so the order matters. Equal ends make
        // the sweep ratio 1, which holds the filter still.
        in.cutoffEnd = Positive(f, "cutoffEnd", in.cutoff, w);
        // 0 stands for a sweep over the whole voice, release included; RenderVoice makes that
        // choice.
        in.sweepTime = Number(f, "sweepTime", 0, w);
        in.q = Positive(f, "q", in.q, w);
    }
    return in;
}

// The correction that rounds off a jump of height 2 at phase 0. `t` is the phase in 0..1 and `dt`
// the phase step per sample; the result is nonzero only within one step of the jump. It goes from
// 0 up to 1 just before the jump, is -1 at t = 0 and returns to 0 at t = dt.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Band-limited enough for these pitches: saw and square take a polyBLEP at each jump.
double Oscillate(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    // Runs from -1 at phase 0 up to 1 at phase 0.5 and back. It has corners but no jumps, so it
    // takes no correction.
    case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5);
    // At phase 0 the plain saw is -1 and the correction is -1, so the result is 0, the middle of
    // the jump.
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::Square: {
        double v = phase < duty ? 1 : -1;
        v += PolyBlep(phase, dt);
        // The fall comes at phase == duty, so the phase is shifted to put that edge at 0 before
        // the same correction is applied with the opposite sign.
        v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
        return v;
    }
    // Noise has no phase; RenderVoice draws it from the generator and does not come here for it.
    case Wave::Noise: return 0;
    }
    return 0;
}

// The state-variable filter of the trapezoidal kind, stable while its cutoff moves.
struct Svf {
    // The filter's memory from one sample to the next. Each voice needs its own Svf, fed in time
    // order.
    double ic1 = 0, ic2 = 0;
    double Process(double x, double cutoff, double q, FilterType type) {
        // The tangent grows without bound at half the sample rate, so the cutoff is held at 0.45
        // of the rate at most, and at 20 Hz at least.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The state moves on only after v1 and v2 have been worked out from the old values;
        // updating it earlier would change the filter.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
        case FilterType::Lowpass: return v2;
        case FilterType::Bandpass: return v1;
        case FilterType::Highpass: return x - k * v1 - v2;
        case FilterType::None: return x;
        }
        return x;
    }
};

// Adds one note (all `freqs` together, a chord when several) held for `gate` seconds plus its
// release, starting at `offset` samples; with `wrap` the samples past the end go round to the start.
void RenderVoice(const Instrument& in, const std::vector<double>& freqs, double gate, double level, Buffer& out,
                 std::size_t offset, bool wrap, Noise& noise) {
    const double length = gate + in.env.release;
    const auto frames = static_cast<std::size_t>(length * kSampleRate);
    // Notes with unrelated phases add up in power, so dividing by the root of their number keeps a
    // chord about as loud as one note: three notes get 0.58 each. The floor of 1 avoids dividing
    // by zero for an empty list.
    const double chordScale = 1 / std::sqrt(static_cast<double>(std::max<std::size_t>(freqs.size(), 1)));
    // With detune each note owns two neighbouring phases: index i belongs to note i / unison, with
    // the even one tuned down and the odd one up.
    const int unison = in.detune != 0 ? 2 : 1;
    std::vector<double> phases(freqs.size() * unison, 0.0);
    // Each oscillator starts at its own point of the cycle, so chords do not peak together.
    for (std::size_t i = 0; i < phases.size(); ++i) phases[i] = std::fmod(0.37 * static_cast<double>(i), 1.0);
    Svf filter;
    float held = 0;
    // Starts full so that the first sample draws a noise value at once instead of playing the
    // initial zero.
    double holdPhase = 1;
    const double sweep = in.sweepTime > 0 ? in.sweepTime : length;
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double env = in.env.Level(t, gate);
        double pitch = 1;
        // Equal times give equal musical intervals. With slideTo 0.5 over 0.1 s the factor is 0.71
        // at 0.05 s, then stays at 0.5 once the slide is over.
        if (in.slideTime > 0) pitch *= std::pow(in.slideTo, std::min(t / in.slideTime, 1.0));
        if (in.vibratoDepth != 0) pitch *= std::pow(2.0, in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t) / 12);
        double sample = 0;
        if (in.wave == Wave::Noise) {
            if (in.noiseHold > 0) {
                // The hold rate is scaled by `pitch`, so slides and vibrato work on held noise
                // too.
                holdPhase += in.noiseHold * pitch / kSampleRate;
                if (holdPhase >= 1) {
                    // Keeps the fraction left over, so the average hold rate stays true when it
                    // does not divide the sample rate evenly.
                    holdPhase -= std::floor(holdPhase);
                    held = noise.Next();
                }
                sample = held;
            } else {
                sample = noise.Next();
            }
        } else {
            for (std::size_t i = 0; i < phases.size(); ++i) {
                const double cents = unison == 2 ? (i % 2 == 0 ? -in.detune : in.detune) : 0;
                const double f = freqs[i / unison] * pitch * std::pow(2.0, cents / 1200);
                // Half a cycle per sample is the highest pitch the rate can carry. The cap also
                // keeps the two PolyBlep regions, at the start and end of the cycle, from
                // overlapping.
                const double dt = std::min(f / kSampleRate, 0.5);
                sample += Oscillate(in.wave, phases[i], dt, in.duty) / unison;
                phases[i] += dt;
                phases[i] -= std::floor(phases[i]);
            }
            sample *= chordScale;
        }
        if (in.filter != FilterType::None) {
            // The sweep moves by ratio, as pitch does: from 200 to 3200 Hz it passes 800 at the
            // halfway point, then stays at the end value.
            const double cutoff = in.cutoff * std::pow(in.cutoffEnd / in.cutoff, std::min(t / sweep, 1.0));
            sample = filter.Process(sample, cutoff, in.q, in.filter);
        }
        std::size_t at = offset + n;
        if (at >= out.size()) {
            // Without wrap the later samples would lie past the end too, so the voice can stop
            // here. With wrap, position 1005 in a buffer of 1000 becomes 5.
            if (!wrap || out.empty()) break;
            at %= out.size();
        }
        // Added to what is there, never assigned, because voices overlap in one buffer.
        out[at] += static_cast<float>(sample * env * in.gain * level);
    }
}

double Peak(const Buffer& b) {
    double peak = 0;
    for (const float s : b) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

void Scale(Buffer& b, double gain) {
    for (float& s : b) s = static_cast<float>(s * gain);
}

// Notes in a layer: "note", "notes" (a chord) or "freq" of the instrument.
std::vector<double> LayerFreqs(const json& layer, const Instrument& in, const std::string& where) {
    // "notes" takes the place of the instrument's own pitch. The list may mix note names with
    // plain numbers, which are used as frequencies in Hz.
    if (!layer.contains("notes")) return {in.freq};
    const json& notes = layer["notes"];
    if (!notes.is_array() || notes.empty()) Fail(where, "\"notes\" expects a list of note names");
    std::vector<double> freqs;
    for (const json& n : notes) {
        if (n.is_number()) freqs.push_back(n.get<double>());
        else if (n.is_string()) freqs.push_back(NoteFrequency(n.get<std::string>()));
        else Fail(where, "\"notes\" expects note names or frequencies");
    }
    return freqs;
}

// One track token: which notes it starts (empty for a rest or a hold).
struct Step {
    enum Kind { Rest, Hold, Notes } kind = Rest;
    std::vector<double> freqs;
    double level = 1;
};

Step ParseStep(const std::string& token, const std::vector<double>& chord, const Instrument& in,
               const std::string& where) {
    Step step;
    if (token == ".") return step;
    if (token == "-") {
        step.kind = Step::Hold;
        return step;
    }
    // Whatever is left must start a note. Note names come last, and their capital letters keep
    // "C4" apart from the chord step "c".
    step.kind = Step::Notes;
    if (token == "x" || token == "X") {
        step.freqs = {in.freq};
        // "X" is the accented hit at full level; "x" plays at 0.6.
        step.level = token == "X" ? 1.0 : 0.6;
        return step;
    }
    // Chord tones: a digit (0 the root), "c" for the whole chord; ' and , move an octave up and down.
    const char first = token[0];
    if ((first >= '0' && first <= '9') || first == 'c') {
        double octave = 1;
        for (std::size_t i = 1; i < token.size(); ++i) {
            if (token[i] == '\'') octave *= 2;
            else if (token[i] == ',') octave /= 2;
            else Fail(where, "step \"" + token + "\": expects a chord tone with ' or , after it");
        }
        if (chord.empty()) Fail(where, "step \"" + token + "\" names a chord tone, but the song has no chords");
        if (first == 'c') {
            for (const double f : chord) step.freqs.push_back(f * octave);
        } else {
            const std::size_t index = static_cast<std::size_t>(first - '0');
            // Digits beyond the chord's size go on into higher octaves. In a chord of three, digit
            // 4 gives 4 / 3 = 1 octave up and 4 % 3 = 1, the second tone at twice its frequency.
            const double wrapOctave = std::pow(2.0, static_cast<double>(index / chord.size()));
            step.freqs = {chord[index % chord.size()] * wrapOctave * octave};
        }
        return step;
    }
    step.freqs = {NoteFrequency(token)};
    return step;
}

// Splits at white space and drops bar lines, which are there for the reader and take no time: "0 .
// | 2 -" gives four tokens. A "|" must stand alone to be dropped.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string t; in >> t;)
        if (t != "|") tokens.push_back(t);
    return tokens;
}

// A circular echo: repeats of the track every `delay` samples, falling by `feedback`, so the echo
// of the last bar sounds over the first as the loop comes round.
void Echo(Buffer& track, std::size_t delay, double feedback, double mix) {
    // A delay shorter than the track is also what keeps the unsigned index below from wrapping
    // under zero.
    if (delay == 0 || delay >= track.size() || feedback <= 0) return;
    const Buffer dry = track;
    Buffer wet = dry;
    // Within a pass the echoes build on values already updated, so they run on through the whole
    // track. Only the first `delay` samples read the end as the previous pass left it, so each
    // pass carries the tail round the loop once more.
    for (int pass = 0; pass < 6; ++pass)
        for (std::size_t n = 0; n < wet.size(); ++n)
            wet[n] = dry[n] + static_cast<float>(feedback) * wet[(n + wet.size() - delay) % wet.size()];
    // The difference is the repeats alone, so `mix` sets their level and leaves the dry sound as
    // it was.
    for (std::size_t n = 0; n < track.size(); ++n) track[n] = dry[n] + static_cast<float>(mix) * (wet[n] - dry[n]);
}

// Puts out the lowest byte first whatever the machine's own byte order: 0x0102 in two bytes is
// written as 02 01.
void WriteLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

// Takes a capital letter, an optional # or b, and one octave digit from 0 to 8. "A4" gives
// semitone 9 and midi 12 * 5 + 9 = 69, so exactly 440 Hz; "Bb2" gives 46, about 116.5 Hz. The
// octave belongs to the letter, so "Cb4" is midi 59, the same pitch as "B3".
double NoteFrequency(const std::string& note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw std::runtime_error("\"" + note + "\" is not a note name");
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    // The digit must be the last character. The length is tested first, which turns away a name
    // such as "A#" before its digit is looked at.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8')
        throw std::runtime_error("\"" + note + "\" is not a note name (for example A4, F#3, Bb2)");
    const int octave = note[i] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Buffer RenderEffect(const json& clip) {
    const std::string where = clip.value("name", std::string("effect"));
    const double length = Positive(clip, "length", 0.2, where);
    if (!clip.contains("layers") || !clip["layers"].is_array() || clip["layers"].empty())
        Fail(where, "\"layers\" expects a list of sound layers");
    Buffer out(static_cast<std::size_t>(std::lround(length * kSampleRate)), 0.0f);
    // One generator runs through all layers, so two noise layers get different stretches of it.
    Noise noise(Hash(where));
    std::size_t index = 0;
    for (const json& layer : clip["layers"]) {
        const std::string w = where + ".layers[" + std::to_string(index++) + "]";
        const Instrument in = ParseInstrument(layer, w);
        const std::vector<double> freqs = LayerFreqs(layer, in, w);
        const double start = Number(layer, "start", 0, w);
        if (start < 0 || start >= length) Fail(w, "\"start\" expects a time inside the clip");
        // By default the release ends with the clip: length 0.2, start 0.05 and release 0.02 leave
        // a gate of 0.13. A release too long for the clip still leaves 1 ms of gate, and its tail
        // is cut at the end.
        const double gate = Positive(layer, "gate", std::max(length - start - in.env.release, 0.001), w);
        // "strum" spreads a chord's notes in time, one after the other; a given gate is each note's,
        // otherwise every note ends with the clip.
        const double strum = Number(layer, "strum", 0, w);
        const bool ownGate = layer.contains("gate");
        if (strum > 0) {
            for (std::size_t i = 0; i < freqs.size(); ++i) {
                const double at = start + strum * static_cast<double>(i);
                if (at >= length) break;
                // Each strummed note is a voice of its own, so it is not turned down for the size
                // of the chord as notes rendered together are. Its default gate shrinks by its
                // delay.
                RenderVoice(in, {freqs[i]}, ownGate ? gate : std::max(gate - strum * static_cast<double>(i), 0.001), 1, out,
                            static_cast<std::size_t>(at * kSampleRate), false, noise);
            }
        } else {
            RenderVoice(in, freqs, gate, 1, out, static_cast<std::size_t>(start * kSampleRate), false, noise);
        }
    }
    const auto fadeIn = static_cast<std::size_t>(kFadeInSeconds * kSampleRate);
    const auto fadeOut = static_cast<std::size_t>(kFadeOutSeconds * kSampleRate);
    for (std::size_t n = 0; n < out.size(); ++n) {
        double g = 1;
        if (n < fadeIn) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(n) / fadeIn);
        // Counts back from the last sample, which gets 0 and so a gain of exactly zero.
        const std::size_t fromEnd = out.size() - 1 - n;
        if (fromEnd < fadeOut) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(fromEnd) / fadeOut);
        out[n] = static_cast<float>(out[n] * g);
    }
    // Measured after the fades, since they may lower the loudest sample. An all-zero clip is
    // refused before its peak is divided by.
    const double peak = Peak(out);
    if (peak <= 0) Fail(where, "renders silence");
    Scale(out, DbToGain(kPeakDb) / peak);
    return out;
}

Buffer RenderMusic(const json& song) {
    const std::string where = song.value("name", std::string("music"));
    const double bpm = Positive(song, "bpm", 120, where);
    const int bars = static_cast<int>(Positive(song, "bars", 4, where));
    const int beatsPerBar = static_cast<int>(Positive(song, "beatsPerBar", 4, where));
    const int stepsPerBeat = static_cast<int>(Positive(song, "stepsPerBeat", 4, where));
    const int barsPerChord = static_cast<int>(Positive(song, "barsPerChord", 1, where));
    // At 120 bpm with 4 steps to the beat a step lasts 0.125 s, so four bars of 16 steps take 8 s.
    const double stepSeconds = 60.0 / bpm / stepsPerBeat;
    const int stepsPerBar = beatsPerBar * stepsPerBeat;
    const int totalSteps = bars * stepsPerBar;
    // A jingle names its whole length, silence after the tune included, so it does not repeat soon.
    const double length = Positive(song, "length", totalSteps * stepSeconds, where);
    const double rmsDb = Number(song, "rms", -15, where);

    std::vector<std::vector<double>> chords;
    if (song.contains("chords")) {
        if (!song["chords"].is_array()) Fail(where, "\"chords\" expects a list of chords such as \"A2 C3 E3\"");
        for (const json& c : song["chords"]) {
            if (!c.is_string()) Fail(where, "\"chords\" expects strings of note names");
            std::vector<double> chord;
            for (const std::string& n : Tokens(c.get<std::string>())) chord.push_back(NoteFrequency(n));
            if (chord.empty()) Fail(where, "a chord names no notes");
            chords.push_back(chord);
        }
    }
    if (!song.contains("tracks") || !song["tracks"].is_array()) Fail(where, "\"tracks\" expects a list of tracks");

    Buffer mix(static_cast<std::size_t>(std::lround(length * kSampleRate)), 0.0f);
    Noise noise(Hash(where));
    std::size_t trackIndex = 0;
    for (const json& track : song["tracks"]) {
        const std::string w = where + ".tracks[" + std::to_string(trackIndex++) + "]";
        if (!track.contains("instrument")) Fail(w, "expects an \"instrument\"");
        const Instrument in = ParseInstrument(track["instrument"], w + ".instrument");
        if (!track.contains("steps") || !track["steps"].is_string()) Fail(w, "\"steps\" expects a string of steps");
        const std::vector<std::string> tokens = Tokens(track["steps"].get<std::string>());
        if (tokens.empty()) Fail(w, "\"steps\" is empty");
        // Bars count from 0, and "to" is the first bar no longer played.
        const int fromBar = static_cast<int>(Number(track, "from", 0, w));
        const int toBar = static_cast<int>(Number(track, "to", bars, w));
        const double level = Number(track, "gain", 1, w);

        // Each note's length is its step and the holds after it.
        struct Event {
            // Both fields count steps: the start from the beginning of the song, and the length
            // including holds.
            int step;
            int steps;
            Step notes;
        };
        std::vector<Event> events;
        for (int s = fromBar * stepsPerBar; s < std::min(toBar, bars) * stepsPerBar; ++s) {
            const int bar = s / stepsPerBar;
            const std::vector<double> empty;
            // Each chord lasts `barsPerChord` bars and the list repeats. With 2 bars to a chord
            // and 3 chords, bar 7 gives 7 / 2 = 3, which comes round to chord 0.
            const std::vector<double>& chord =
                chords.empty() ? empty : chords[static_cast<std::size_t>(bar / barsPerChord) % chords.size()];
            // The pattern is counted from the track's own first bar and repeats until its last, so
            // a short pattern can fill a long song.
            const std::string& token = tokens[static_cast<std::size_t>(s - fromBar * stepsPerBar) % tokens.size()];
            Step step = ParseStep(token, chord, in, w);
            if (step.kind == Step::Notes) events.push_back({s, 1, std::move(step)});
            else if (step.kind == Step::Hold && !events.empty() && events.back().step + events.back().steps == s)
                ++events.back().steps;
        }
        // A track gets a buffer to itself so that its echo repeats no other track; the gain
        // applied below then covers the echo too.
        Buffer part(mix.size(), 0.0f);
        for (const Event& e : events)
            RenderVoice(in, e.notes.freqs, e.steps * stepSeconds, e.notes.level, part,
                        static_cast<std::size_t>(e.step * stepSeconds * kSampleRate), true, noise);
        if (track.contains("echo")) {
            const json& echo = track["echo"];
            // Given in steps, so the echo keeps time when the tempo changes: 3 steps of 0.125 s
            // make 0.375 s.
            const double delaySteps = Positive(echo, "steps", 3, w + ".echo");
            // Feedback is held at 0.9 so that the repeats die away instead of growing on each trip
            // round the loop.
            Echo(part, static_cast<std::size_t>(delaySteps * stepSeconds * kSampleRate),
                 std::clamp(Number(echo, "feedback", 0.35, w + ".echo"), 0.0, 0.9), Number(echo, "mix", 0.3, w + ".echo"));
        }
        for (std::size_t n = 0; n < mix.size(); ++n) mix[n] += static_cast<float>(part[n] * level);
    }

    // Start the loop at the rising zero crossing nearest before the downbeat, so both ends of the
    // file sit at zero and the last sample leads smoothly into the first.
    const std::size_t window = std::min<std::size_t>(mix.size() - 1, kSampleRate / 20);
    std::size_t cut = 0;
    // back = 0 tests the downbeat itself, then the search steps backwards from the end of the
    // buffer. If no crossing turns up, `cut` stays 0 and the loop is left as it was.
    for (std::size_t back = 0; back < window; ++back) {
        const std::size_t k = (mix.size() - back) % mix.size();
        const std::size_t prev = (k + mix.size() - 1) % mix.size();
        if (mix[prev] < 0 && mix[k] >= 0) {
            cut = k;
            break;
        }
    }
    std::rotate(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(cut), mix.end());

    double sum = 0;
    for (const float s : mix) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / static_cast<double>(mix.size()));
    const double peak = Peak(mix);
    if (rms <= 0) Fail(where, "renders silence");
    // Drums make peaks far above the average; a soft knee over the top half rounds them off below the
    // ceiling, so the loop reaches its loudness without clipping or a hard edge.
    const double ceiling = DbToGain(kPeakDb);
    // The gain aims at the wanted loudness, but never lifts the peak above twice the ceiling. A
    // mix with very high peaks therefore ends up quieter than "rms" asks.
    const double gain = std::min(DbToGain(rmsDb) / rms, 2 * ceiling / peak);
    const double knee = ceiling / 2;
    for (float& s : mix) {
        const double x = s * gain;
        const double a = std::abs(x);
        // Up to the knee samples pass unchanged; above it tanh starts with the same slope, so the
        // curve has no corner. A peak at the limit of twice the ceiling gives tanh(3) = 0.995,
        // which lands just under the ceiling.
        const double y = a <= knee ? a : knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        s = static_cast<float>(std::copysign(y, x));
    }
    return mix;
}

std::vector<Rendered> RenderFile(const json& file) {
    std::vector<Rendered> out;
    if (!file.is_object()) throw std::runtime_error("expects an object with \"effects\" and \"music\"");
    for (const char* section : {"effects", "music"}) {
        if (!file.contains(section)) continue;
        if (!file[section].is_object()) throw std::runtime_error(std::string("\"") + section + "\" expects an object of clips by name");
        const bool music = std::string(section) == "music";
        for (auto it = file[section].begin(); it != file[section].end(); ++it) {
            // Copied because the key is written into it as "name", replacing one already there.
            // The renderers use that name in error messages and as the noise seed, so renaming a
            // clip also changes its noise.
            json clip = it.value();
            if (!clip.is_object()) throw std::runtime_error(it.key() + ": expects an object");
            clip["name"] = it.key();
            out.push_back({it.key(), music ? RenderMusic(clip) : RenderEffect(clip), music});
        }
    }
    return out;
}

// Returns false if the file cannot be opened; an existing file is overwritten.
bool WriteWav(const std::string& path, const Buffer& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header, then the samples.
    WriteLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // together if the sample format does.
    WriteLe(out, kSampleRate * 2, 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, dataBytes, 4);
    for (const float s : samples) {
        // Clamped before scaling, because a value beyond 16 bits would wrap round to the opposite
        // sign. Full scale is 32767 both ways, so -32768 is never written.
        const double clipped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        WriteLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767))), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace synth
