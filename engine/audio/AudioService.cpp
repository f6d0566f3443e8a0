/*
 * Plays clips on a fixed row of voices, the numbered channels first and the one-shot voices after
 * them, and passes to the backend what has to sound. Groups form a tree whose levels and pauses
 * are worked out ahead by RefreshGroups; SyncAll then carries the result to the playing voices, so
 * a change to a group needs both, in that order. Update moves fades on and retires voices whose
 * clip has run out, by the service's own clock and without asking the backend. It walks live_, the
 * sorted indices of the playing voices, which must change together with Voice::playing.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// NaN becomes silence; std::clamp alone would hand it on to the backend.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The silent backend has to be in place first because Configure already calls it. Master is group
// 0, and since AddGroup demands an existing parent, later groups all hang below it.
AudioService::AudioService() : backend_(std::make_unique<NullAudioBackend>()) {
    groups_.push_back({"Master"});
    Configure(settings_);
}

AudioService::~AudioService() { StopAll(); }

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Stopping comes before the exchange so that the old backend is still there to receive the
    // calls.
    StopAll();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->SetVoiceCount(static_cast<int>(voices_.size()));
    for (std::size_t i = 0; i < clips_.size(); ++i)
        backend_->PrepareClip({static_cast<std::int32_t>(i)}, *clips_[i]);
}

// Unlike SetBackend this keeps the voices: those that play are started on the new backend with
// their present gain, pitch and pause state. The old backend gets no Stop calls; it is simply
// destroyed by the assignment.
void AudioService::TakeOverBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->SetVoiceCount(static_cast<int>(voices_.size()));
    for (std::size_t i = 0; i < clips_.size(); ++i)
        backend_->PrepareClip({static_cast<std::int32_t>(i)}, *clips_[i]);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.playing) backend_->Play(static_cast<int>(i), {v.clip, Clip(v.clip), v.gain, v.pitch, v.loop, v.paused});
    }
}

// Everything stops because the channel count decides what an index means: with 4 channels and 8
// one-shot voices, 0 to 3 are channels and 4 to 11 one-shots. At least one one-shot voice is kept,
// since PlayOneShot takes for granted that the first one exists.
void AudioService::Configure(const AudioSettings& settings) {
    StopAll();
    settings_.channels = std::max(settings.channels, 0);
    settings_.oneShotVoices = std::max(settings.oneShotVoices, 1);
    voices_.assign(static_cast<std::size_t>(settings_.channels + settings_.oneShotVoices), {});
    live_.clear();
    // A voice is listed at most once, so with this reserve starting a sound does not allocate for
    // the list.
    live_.reserve(voices_.size());
    backend_->SetVoiceCount(static_cast<int>(voices_.size()));
}

AudioClipId AudioService::AddClip(AudioClip clip) { return AddClip(std::make_shared<const AudioClip>(std::move(clip))); }

AudioClipId AudioService::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return {};
    if (std::string problem = clip->Problem(); !problem.empty()) {
        Log::Error("audio clip " + (clip->name.empty() ? std::string("(unnamed)") : clip->name) + " " + problem);
        return {};
    }
    const AudioClipId id{static_cast<std::int32_t>(clips_.size())};
    // clipSeconds_ runs parallel to clips_, both indexed by the clip's id. The duration must be
    // read before the pointer is moved away on the next line.
    clipSeconds_.push_back(clip->Duration());
    clips_.push_back(std::move(clip));
    backend_->PrepareClip(id, *clips_.back());
    return id;
}

AudioClipId AudioService::LoadClip(const std::string& wavPath) {
    std::string error;
    std::optional<AudioClip> clip = LoadWav(wavPath, error);
    if (!clip) {
        Log::Error("cannot load the sound " + error);
        return {};
    }
    return AddClip(std::move(*clip));
}

const AudioClip* AudioService::Clip(AudioClipId id) const {
    const auto index = static_cast<std::size_t>(id.index);
    return id.Valid() && index < clips_.size() ? clips_[index].get() : nullptr;
}

// A name that is taken returns the existing group, and `parent` is then ignored. New groups go to
// the end, so a parent's index is lower than its children's, as RefreshGroups requires. Adding one
// may move the storage, so Group pointers must not be held across this call.
AudioGroupId AudioService::AddGroup(std::string_view name, AudioGroupId parent) {
    if (AudioGroupId existing = FindGroup(name); existing.Valid()) return existing;
    if (!GroupAt(parent)) {
        Log::Error("the audio group " + std::string(name) + " names a parent group that does not exist");
        return {};
    }
    groups_.push_back({std::string(name), parent.index});
    RefreshGroups();
    return {static_cast<std::int32_t>(groups_.size() - 1)};
}

AudioGroupId AudioService::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return {static_cast<std::int32_t>(i)};
    return {};
}

bool AudioService::SetLevel(AudioGroupId group, float decibels) {
    Group* g = GroupAt(group);
    // NaN is refused here because the clamp would store it, and it would spread to the gains of
    // the groups below.
    if (!g || std::isnan(decibels)) return false;
    g->decibels = std::clamp(decibels, kSilentDb, 0.0f);
    RefreshGroups();
    SyncAll();
    return true;
}

bool AudioService::SetLevel(std::string_view groupName, float decibels) {
    return SetLevel(FindGroup(groupName), decibels);
}

float AudioService::Level(AudioGroupId group) const {
    const Group* g = GroupAt(group);
    return g ? g->decibels : kSilentDb;
}

float AudioService::DecibelsToGain(float decibels) {
    // The bottom of the scale is true silence, not just a very small factor. By the formula -20 dB
    // is 10^-1 = 0.1. Levels above 0 dB count as 0, so a group cannot amplify.
    return decibels <= kSilentDb ? 0.0f : std::pow(10.0f, std::min(decibels, 0.0f) / 20.0f);
}

bool AudioService::Play(int channel, AudioClipId clip, const PlayOptions& options) {
    // The range test keeps callers out of the one-shot voices, which lie directly after the
    // channels.
    return channel >= 0 && channel < settings_.channels && StartVoice(channel, clip, options);
}

bool AudioService::PlayMusic(int channel, AudioClipId clip, AudioGroupId group, float volume, float fadeInSeconds) {
    return Play(channel, clip, {.group = group, .volume = volume, .loop = true, .fadeInSeconds = fadeInSeconds});
}

// Takes the first silent one-shot voice. If all are busy the one started longest ago is cut: with
// start numbers 7, 5 and 9 it is the one with 5. Held voices count as busy.
bool AudioService::PlayOneShot(AudioClipId clip, AudioGroupId group, float volume, float pitch) {
    const int first = settings_.channels;
    const int end = static_cast<int>(voices_.size());
    int chosen = first;
    for (int v = first; v < end; ++v) {
        const Voice& voice = voices_[static_cast<std::size_t>(v)];
        if (!voice.playing) {
            chosen = v;
            break;
        }
        if (voice.started < voices_[static_cast<std::size_t>(chosen)].started) chosen = v;
    }
    return StartVoice(chosen, clip, {.group = group, .volume = volume, .pitch = pitch});
}

bool AudioService::StartVoice(int index, AudioClipId clipId, const PlayOptions& options) {
    const AudioClip* clip = Clip(clipId);
    const Group* g = GroupAt(options.group);
    // Refusing before the voice is touched means that a failed start leaves the sound already on
    // it playing.
    if (!clip || !g) return false;
    const float pitch = std::isnan(options.pitch) ? 1.0f : std::clamp(options.pitch, kMinPitch, kMaxPitch);
    const float volume = Clamp01(options.volume);
    const bool fadeIn = options.fadeInSeconds > 0;
    Voice& v = voices_[static_cast<std::size_t>(index)];
    // A voice is in the live list exactly while it plays: a restarted one is there already.
    if (!v.playing) MarkLive(index);
    // The reset clears what an earlier sound left behind, such as a fade that was to stop the
    // voice at its end. It has to follow the test of `playing` above.
    v = Voice{};
    v.clip = clipId;
    v.group = options.group.index;
    v.volume = fadeIn ? 0.0f : volume;
    v.pitch = pitch;
    v.loop = options.loop;
    v.playing = true;
    // Real seconds until the clip ends: 3 seconds of sound at pitch 2 last 1.5.
    v.remaining = clipSeconds_[static_cast<std::size_t>(clipId.index)] / pitch;
    // A running number rather than a time, so two sounds started in the same frame still have an
    // order for PlayOneShot.
    v.started = ++started_;
    if (fadeIn) {
        v.fading = true;
        v.fadeFrom = 0;
        v.fadeTo = volume;
        v.fadeSeconds = options.fadeInSeconds;
    }
    // A sound started in a paused group is held from the beginning, and SyncVoice lets it go when
    // the group resumes.
    v.paused = g->pausedInChain;
    v.gain = v.volume * g->gain;
    backend_->Play(index, {clipId, clip, v.gain, pitch, v.loop, v.paused});
    return true;
}

void AudioService::SetVolume(int channel, float volume) {
    Voice* v = ChannelVoice(channel);
    if (!v) return;
    v->volume = Clamp01(volume);
    // Ends a running fade, including its stop at the end; otherwise the next Update would
    // overwrite the volume set here.
    v->fading = false;
    SyncVoice(channel);
}

bool AudioService::FadeTo(int channel, float volume, float seconds, bool stopAtEnd) {
    Voice* v = ChannelVoice(channel);
    if (!v || !v->playing) return false;
    v->fading = true;
    v->stopAtFadeEnd = stopAtEnd;
    // Starting from the present volume lets a new fade take over in the middle of another without
    // a jump.
    v->fadeFrom = v->volume;
    v->fadeTo = Clamp01(volume);
    v->fadeElapsed = 0;
    // Not a number, or no time at all, gets there at the next update.
    v->fadeSeconds = seconds > 0 ? seconds : 0;
    return true;
}

void AudioService::Stop(int channel) {
    if (ChannelVoice(channel)) StopVoice(channel);
}

void AudioService::Stop(AudioGroupId group) {
    if (!group.Valid()) return;
    // Goes over voices_ and not live_, because StopVoice removes entries from live_. One-shots and
    // the voices of groups further down are stopped as well.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].playing && InGroup(voices_[i].group, group.index)) StopVoice(static_cast<int>(i));
}

void AudioService::StopAll() {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].playing) StopVoice(static_cast<int>(i));
}

void AudioService::StopVoice(int index) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    if (!v.playing) return;
    v.playing = false;
    v.fading = false;
    MarkSilent(index);
    backend_->Stop(index);
}

void AudioService::MarkLive(int index) {
    // Inserting at the sorted place keeps the binary search here and in MarkSilent valid.
    const auto at = std::lower_bound(live_.begin(), live_.end(), index);
    if (at == live_.end() || *at != index) live_.insert(at, index);
}

void AudioService::MarkSilent(int index) {
    const auto at = std::lower_bound(live_.begin(), live_.end(), index);
    if (at != live_.end() && *at == index) live_.erase(at);
}

void AudioService::Pause(AudioGroupId group) { SetPaused(group, true); }
void AudioService::Resume(AudioGroupId group) { SetPaused(group, false); }

void AudioService::SetPaused(AudioGroupId group, bool paused) {
    Group* g = GroupAt(group);
    if (!g) return;
    // Sets only the group's own flag. A resumed group whose parent is still paused therefore stays
    // silent until the parent resumes too.
    g->paused = paused;
    RefreshGroups();
    SyncAll();
}

// Works on the root's gain in RefreshGroups and leaves the stored levels alone, so they return
// unchanged. Voices are not paused meanwhile: their fades and remaining time run on.
void AudioService::SetSilenced(bool silenced) {
    if (silenced == silenced_) return;
    silenced_ = silenced;
    RefreshGroups();
    SyncAll();
}

bool AudioService::IsPaused(AudioGroupId group) const {
    const Group* g = GroupAt(group);
    return g && g->pausedInChain;
}

bool AudioService::IsPlaying(int channel) const {
    const Voice* v = ChannelVoice(channel);
    return v && v->playing;
}

AudioClipId AudioService::PlayingClip(int channel) const {
    const Voice* v = ChannelVoice(channel);
    return v && v->playing ? v->clip : AudioClipId{};
}

// The voice's own volume before group levels, at its present point in a fade; Gain gives the
// product that the backend was told.
float AudioService::Volume(int channel) const {
    const Voice* v = ChannelVoice(channel);
    return v ? v->volume : 0.0f;
}

float AudioService::Gain(int channel) const {
    const Voice* v = ChannelVoice(channel);
    return v && v->playing ? v->gain : 0.0f;
}

int AudioService::OneShotsPlaying() const {
    return static_cast<int>(std::count_if(voices_.begin() + settings_.channels, voices_.end(),
                                          [](const Voice& v) { return v.playing; }));
}

void AudioService::Update(double realSeconds) {
    // A clock that went backwards counts as no time.
    const double dt = std::max(0.0, realSeconds - lastUpdate_);
    // Stored even when the clock went back, so that the next step is measured from the new time.
    lastUpdate_ = realSeconds;
    // A voice that stops leaves the list at its place, so the next one moves into it.
    for (std::size_t at = 0; at < live_.size();) {
        const int i = live_[at];
        Voice& v = voices_[static_cast<std::size_t>(i)];
        // A held voice neither fades nor uses up its remaining time, so it goes on where it was.
        if (v.paused) {
            ++at;
            continue;
        }
        if (v.fading) {
            v.fadeElapsed += dt;
            // Fading from 1 to 0 over 2 seconds, t is 0.25 after half a second and the volume
            // 0.75. A fade without a length has t = 1 at once, which also avoids dividing by zero.
            const double t = v.fadeSeconds > 0 ? std::min(1.0, v.fadeElapsed / v.fadeSeconds) : 1.0;
            v.volume = v.fadeFrom + (v.fadeTo - v.fadeFrom) * static_cast<float>(t);
            if (t >= 1) {
                v.fading = false;
                if (v.stopAtFadeEnd) {
                    StopVoice(i);
                    continue;
                }
            }
        }
        if (!v.loop) {
            v.remaining -= dt;
            // The backend's voice has run out by itself.
            if (v.remaining <= 0) {
                v.playing = false;
                v.fading = false;
                MarkSilent(i);
                continue;
            }
        }
        // Comes after the fade step so that this update's volume is what reaches the backend.
        SyncVoice(i);
        ++at;
    }
}

AudioService::Group* AudioService::GroupAt(AudioGroupId group) {
    return group.Valid() && static_cast<std::size_t>(group.index) < groups_.size()
               ? &groups_[static_cast<std::size_t>(group.index)]
               : nullptr;
}

const AudioService::Group* AudioService::GroupAt(AudioGroupId group) const {
    // Borrows the other overload so that the bounds test is written once; nothing is changed
    // through the pointer.
    return const_cast<AudioService*>(this)->GroupAt(group);
}

AudioService::Voice* AudioService::ChannelVoice(int channel) {
    return channel >= 0 && channel < settings_.channels ? &voices_[static_cast<std::size_t>(channel)] : nullptr;
}

const AudioService::Voice* AudioService::ChannelVoice(int channel) const {
    return const_cast<AudioService*>(this)->ChannelVoice(channel);
}

// Compares with what the backend was last told and sends only differences, so calling it for
// unchanged voices is cheap. The gain goes first, so a voice that resumes does so at its new
// level. The group index needs no test because StartVoice accepted it and groups are not removed.
void AudioService::SyncVoice(int index) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    if (!v.playing) return;
    const Group& g = groups_[static_cast<std::size_t>(v.group)];
    const float gain = v.volume * g.gain;
    if (gain != v.gain) {
        v.gain = gain;
        backend_->SetGain(index, gain);
    }
    if (g.pausedInChain != v.paused) {
        v.paused = g.pausedInChain;
        if (v.paused) backend_->Pause(index);
        else backend_->Resume(index);
    }
}

void AudioService::SyncAll() {
    for (std::size_t i = 0; i < voices_.size(); ++i) SyncVoice(static_cast<int>(i));
}

void AudioService::RefreshGroups() {
    // A parent always comes before its children, so one pass in order settles every chain.
    for (Group& g : groups_) {
        const Group* parent = g.parent >= 0 ? &groups_[static_cast<std::size_t>(g.parent)] : nullptr;
        // Gains multiply down the tree: Master at -20 dB (0.1) with a child at -20 dB gives the
        // child 0.01. Silencing enters at the root alone and reaches the rest through this
        // product.
        g.gain = DecibelsToGain(g.decibels) * (parent ? parent->gain : silenced_ ? 0.0f : 1.0f);
        g.pausedInChain = g.paused || (parent && parent->pausedInChain);
    }
}

// A group counts as its own ancestor. The walk ends because each parent has a lower index, down to
// the root's negative one.
bool AudioService::InGroup(std::int32_t group, std::int32_t ancestor) const {
    for (std::int32_t g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent)
        if (g == ancestor) return true;
    return false;
}

}  // namespace engine
