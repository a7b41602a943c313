/*
 * Bridges the engine's audio interface to JavaScript functions that keep their state in one
 * object, Module.slidoraAudio. WebAudioBackend::open makes or finds that object and has to succeed
 * first, because the other functions read it without checking. An effect goes through play: its
 * file is decoded if need be, then a source is started and filed under a handle that stop can use
 * later. Music keeps a record of its own with an offset and retries until it can start. pauseAll
 * and resumeAll act on the whole playing context, so they hold effects and music alike.
 */
#include "engine/web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/base/Log.h"

// The JavaScript half: decoded buffers by path, the sources playing by
// handle, and the playing context, made at the first pointer-down (see
// slidora_audio_unlock, called by BrowserHost's pointer glue).
// clang-format off
EM_JS(int, slidora_audio_open, (), {
    if (Module.slidoraAudio) return 1;
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Offline || !Context) return 0;
    Module.slidoraAudio = {
        Context: Context,
        decoder: new Offline(1, 1, 44100), // decodes without asking to play
        context: null,
        buffers: {},
        pending: {},
        sources: {},
        music: null,
        started: 0,
        startedFiles: [],
        unlock: function() {
            var a = Module.slidoraAudio;
            if (!a.context) {
                try { a.context = new a.Context(); } catch (e) { console.warn("W/engine: audio: no playing context: " + e); return; }
            }
            // A context can be created suspended or be suspended later, so it is resumed here,
            // inside the player's gesture.
            if (a.context.state === "suspended") a.context.resume();
        },
        decode: function(path) {
            // Returns 1 as soon as decoding is under way, not when it is done; 0 means the file
            // could not be read. A failed decode leaves neither a buffer nor a pending entry, so
            // the next call for that path tries again.
            var a = Module.slidoraAudio;
            if (a.buffers[path] || a.pending[path]) return 1;
            var bytes;
            try { bytes = FS.readFile(path); } catch (e) { return 0; }
            // The slice hands over a copy of just this file's bytes: the array may be a view into
            // a larger buffer, and decodeAudioData detaches the buffer it is given.
            a.pending[path] = a.decoder.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
                .then(function(buffer) { a.buffers[path] = buffer; delete a.pending[path]; return buffer; },
                      function(error) { delete a.pending[path]; console.error("E/engine: audio: cannot decode \"" + path + "\": " + error); return null; });
            return 1;
        },
        start: function(path, handle, loop, rate, pan, gain, offset) {
            // Effects and music both start here. Null means nothing sounds: no context yet, a
            // context that is not running, or a buffer still being decoded.
            var a = Module.slidoraAudio;
            var buffer = a.buffers[path];
            if (!a.context || a.context.state !== "running" || !buffer) return null;
            var source = a.context.createBufferSource();
            source.buffer = buffer;
            source.loop = loop;
            source.playbackRate.value = rate;
            var volume = a.context.createGain();
            volume.gain.value = gain;
            source.connect(volume);
            if (a.context.createStereoPanner) {
                var panner = a.context.createStereoPanner();
                panner.pan.value = pan;
                volume.connect(panner);
                panner.connect(a.context.destination);
            } else {
                volume.connect(a.context.destination);
            }
            // The identity check matters when a handle is reused, as music does with 0: the end of
            // an old source must not drop the entry of the one that replaced it.
            source.onended = function() { if (a.sources[handle] === source) delete a.sources[handle]; };
            source.start(0, offset || 0);
            a.sources[handle] = source;
            a.started++;
            // "sounds/hit.ogg" is recorded as "hit.ogg". Without a slash lastIndexOf gives -1, and
            // -1 + 1 = 0 keeps the whole name.
            a.startedFiles.push(path.substring(path.lastIndexOf("/") + 1));
            return source;
        }
    };
    return 1;
});

EM_JS(int, slidora_audio_decode, (const char* path), {
    return Module.slidoraAudio.decode(UTF8ToString(path));
});

// A source already playing holds its own reference to the buffer and plays on; a later play has to
// decode the file again.
EM_JS(void, slidora_audio_forget, (const char* path), {
    delete Module.slidoraAudio.buffers[UTF8ToString(path)];
});

EM_JS(int, slidora_audio_play, (const char* path, unsigned handle, int loop, float rate, float pan, float gain), {
    return Module.slidoraAudio.start(UTF8ToString(path), handle, !!loop, rate, pan, gain) ? 1 : 0;
});

EM_JS(void, slidora_audio_stop, (unsigned handle), {
    var a = Module.slidoraAudio;
    var source = a.sources[handle];
    if (source) { try { source.stop(); } catch (e) {} delete a.sources[handle]; }
});

EM_JS(void, slidora_audio_stop_all, (), {
    var a = Module.slidoraAudio;
    for (var h in a.sources) { try { a.sources[h].stop(); } catch (e) {} }
    a.sources = {};
});

// Suspending also stops the context's currentTime, so the music position worked out from it does
// not advance meanwhile.
EM_JS(void, slidora_audio_suspend, (int suspend), {
    var c = Module.slidoraAudio.context;
    if (!c) return;
    if (suspend) c.suspend(); else c.resume();
});

// Music: decoded like an effect, started when both it and the context are
// ready (a track asked for before the first touch starts after it). A
// buffer source cannot pause: a pause stops it and keeps the offset, and a
// resume starts a new one there.
EM_JS(void, slidora_audio_music, (const char* path, int loop), {
    var a = Module.slidoraAudio;
    if (a.music && a.music.source) { try { a.music.source.stop(); } catch (e) {} }
    a.music = { path: UTF8ToString(path), loop: !!loop, source: null, offset: 0, began: 0, paused: false };
    a.decode(a.music.path);
    var music = a.music;
    music.tryStart = function() {
        // A timer may outlive its track. Comparing the captured record with the current one makes
        // a replaced or stopped track's timer end here, and the other two tests prevent a second
        // source or a start during a pause.
        if (a.music !== music || music.source || music.paused) return;
        music.source = a.start(music.path, 0, music.loop, 1, 0, 1);
        if (!music.source) { setTimeout(music.tryStart, 250); return; }
        if (music.offset > 0) { music.source.stop(); music.source = a.start(music.path, 0, music.loop, 1, 0, 1, music.offset); }
        // The moment the track would have begun had it never paused. Resuming at offset 10 when
        // currentTime is 50 gives 40, so a pause at 55 finds 15 seconds played.
        music.began = a.context.currentTime - music.offset;
    };
    music.tryStart();
});

EM_JS(void, slidora_audio_music_pause, (int pause), {
    var a = Module.slidoraAudio;
    var music = a.music;
    if (!music) return;
    if (pause && !music.paused) {
        music.paused = true;
        if (music.source) {
            var length = music.source.buffer.duration;
            var played = a.context.currentTime - music.began;
            // A looping track wraps: 130 seconds played of a 60 second track resume at 10. One
            // that does not loop stops at its length.
            music.offset = music.loop ? played % length : Math.min(played, length);
            try { music.source.stop(); } catch (e) {}
            music.source = null;
        }
    } else if (!pause && music.paused) {
        music.paused = false;
        music.tryStart();
    }
});

EM_JS(void, slidora_audio_music_stop, (), {
    var a = Module.slidoraAudio;
    if (a.music && a.music.source) { try { a.music.source.stop(); } catch (e) {} }
    a.music = null;
});
// clang-format on

namespace engine {

std::unique_ptr<AudioBackend> openDeviceAudio(std::string* why) { return WebAudioBackend::open(why); }

std::unique_ptr<WebAudioBackend> WebAudioBackend::open(std::string* why)
{
    if (!slidora_audio_open()) {
        if (why) *why = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

// The context and the decoded buffers stay in the page, where a backend opened later finds them
// again.
WebAudioBackend::~WebAudioBackend()
{
    slidora_audio_stop_all();
    slidora_audio_music_stop();
}

// True means the file was read and decoding has begun or is done; a decoding error shows up later,
// in the browser console only.
bool WebAudioBackend::preload(const std::string& path)
{
    if (slidora_audio_decode(path.c_str())) return true;
    ENGINE_LOG_ERROR("audio: cannot load \"%s\"", path.c_str());
    return false;
}

void WebAudioBackend::unload(const std::string& path) { slidora_audio_forget(path.c_str()); }

// Returns 0 whenever no sound started, so a caller can pass the result to stop without checking.
// The effect is not queued: one refused here does not sound later.
unsigned WebAudioBackend::play(const std::string&, const std::string& path, const EffectParams& params)
{
    if (!slidora_audio_decode(path.c_str())) {
        ENGINE_LOG_ERROR("audio: cannot load \"%s\"", path.c_str());
        return 0;
    }
    // Numbers start at 1, since 0 means no sound; a refused play uses up its number too.
    const unsigned handle = nextHandle_++;
    // Silent until the first touch, or while the file is still being decoded.
    if (!slidora_audio_play(path.c_str(), handle, params.loop ? 1 : 0, std::max(0.01f, params.pitch),
                            std::clamp(params.pan, -1.f, 1.f), std::clamp(params.gain, 0.f, 1.f))) {
        return 0;
    }
    return handle;
}

void WebAudioBackend::stop(unsigned handle)
{
    // Zero is also the key under which the music's source is filed, so letting it through would
    // stop the music.
    if (handle != 0) slidora_audio_stop(handle);
}

void WebAudioBackend::pauseAll() { slidora_audio_suspend(1); }

void WebAudioBackend::resumeAll() { slidora_audio_suspend(0); }

void WebAudioBackend::stopAll() { slidora_audio_stop_all(); }

// The result does not tell whether sound has begun, as the track may still wait for its decode or
// for the context.
bool WebAudioBackend::playMusic(const std::string& path, bool loop)
{
    musicPath_ = path;
    musicPaused_ = false;
    slidora_audio_music(path.c_str(), loop ? 1 : 0);
    return true;
}

void WebAudioBackend::stopMusic(bool)
{
    musicPath_.clear();
    musicPaused_ = false;
    slidora_audio_music_stop();
}

void WebAudioBackend::pauseMusic()
{
    if (musicPath_.empty()) return;
    musicPaused_ = true;
    slidora_audio_music_pause(1);
}

void WebAudioBackend::resumeMusic()
{
    // Only a pause made through pauseMusic is undone, so a resume with no track, or with one
    // already playing, does nothing.
    if (!musicPaused_) return;
    musicPaused_ = false;
    slidora_audio_music_pause(0);
}

// Answers from what was asked for, not from the page: it is already true while the track waits to
// start.
bool WebAudioBackend::isMusicPlaying() const { return !musicPath_.empty() && !musicPaused_; }

} // namespace engine
