/*
 * Logs each playback call as an event, then mirrors its effect in a per-voice state, so both the
 * sequence of calls and their outcome can be checked. A call on a voice out of range is still
 * logged but changes no state.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

// Record and operator[] take indices modulo the ring's size, so it must not be zero.
RecordingAudioBackend::RecordingAudioBackend(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

void RecordingAudioBackend::SetVoiceCount(int count) {
    // Unlike resize, assign also resets the voices already there.
    voices_.assign(static_cast<std::size_t>(std::max(count, 0)), {});
}

void RecordingAudioBackend::PrepareClip(AudioClipId, const AudioClip&) { ++prepared_; }

void RecordingAudioBackend::Play(int voice, const VoicePlay& play) {
    Record({AudioEvent::Kind::Play, voice, play.id, play.pitch, play.loop, play.paused, play.gain});
    if (VoiceState* v = At(voice)) *v = {play.id, play.gain, play.pitch, play.loop, true, play.paused};
}

void RecordingAudioBackend::SetGain(int voice, float gain) {
    Record({.kind = AudioEvent::Kind::Gain, .voice = voice, .gain = gain});
    if (VoiceState* v = At(voice)) v->gain = gain;
}

void RecordingAudioBackend::Stop(int voice) {
    Record({.kind = AudioEvent::Kind::Stop, .voice = voice});
    if (VoiceState* v = At(voice)) v->playing = false;
}

void RecordingAudioBackend::Pause(int voice) {
    Record({.kind = AudioEvent::Kind::Pause, .voice = voice});
    if (VoiceState* v = At(voice)) v->paused = true;
}

void RecordingAudioBackend::Resume(int voice) {
    Record({.kind = AudioEvent::Kind::Resume, .voice = voice});
    if (VoiceState* v = At(voice)) v->paused = false;
}

void RecordingAudioBackend::Clear() {
    // Voice states and the count of prepared clips are kept.
    head_ = size_ = 0;
    total_ = 0;
}

void RecordingAudioBackend::Record(const AudioEvent& event) {
    ++total_;
    if (size_ < ring_.size()) {
        ring_[(head_ + size_++) % ring_.size()] = event;
    } else {
        // When full, the oldest event is overwritten: with 3 slots and head_ at 0, the fourth call
        // lands in slot 0 and slot 1 becomes the oldest.
        ring_[head_] = event;
        head_ = (head_ + 1) % ring_.size();
    }
}

RecordingAudioBackend::VoiceState* RecordingAudioBackend::At(int voice) {
    return voice >= 0 && voice < VoiceCount() ? &voices_[static_cast<std::size_t>(voice)] : nullptr;
}

}  // namespace engine
