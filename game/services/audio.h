// The game's sound: the numbered sample table and how a sound is played
// (volume, rate, volume by distance from the active character), the two
// global volumes, the controllers that hold the play screen's looping sounds
// at a wanted level, and the music tracks (a project's own files first, else
// the built-in track exposed for as long as it plays). State lives in
// g.audio; every call does nothing while audio is off. The device, the
// decoders and the mixing are platform/audio.h.
#pragma once
#include <cstdint>

#include "common/paths.h"
#include "game/state/audio_state.h"

// Settings the sound reads (game/services/settings.h).
int soundLevel();
int musicLevel();
int musicAttenuation();
int soundAttenuation();

// Global volume for an attenuation of 0 (full) .. 180 (silent): 0..10000.
int attenuationVolume(int attenuation);
// Global stream volume for a music level 0-63 under an attenuation.
int musicLevelVolume(int level, int attenuation);

// Opens the device (loopback renders into memory, for tests), loads the
// sample table and the first extra sample, applies both global volumes.
// False when there is no sound device; the game then runs silent.
bool startAudio(bool loopback = false);
// Stops the music (hiding its built-in track) and closes the device.
void stopAudio();
// Whole output paused while the game is inactive, resumed on activation.
void pauseAllSound();
void resumeAllSound();
// Once per frame: keeps the music stream fed.
void updateMusic();

// Loads a sample outside the numbered set (1 playback); the same path gives
// the same entry again. Returns its index, or -1 when the table is full.
int loadExtraSample(const char* path);
uint32_t playExtraSample(int index, int rate, int volume);

// Plays a sample at volume 0-255 (more is full volume) and rate in Hz.
// Returns the channel, or 0 when nothing was started.
uint32_t playSample(uint32_t handle, int rate, int volume);
uint32_t playSound(int n);
uint32_t playSoundAtVolume(int n, int volume);
uint32_t playSoundAtCell(int n, int cellX, int cellY, float falloff);
uint32_t playSoundAtCellWithRate(int n, int cellX, int cellY, int rate, float falloff);
// The sound level lowered by the distance of cell (x, y) from the active
// character: full at its position, 0 or less from 100/falloff cells on.
int distanceVolume(int cellX, int cellY, float falloff);
// Stops every sample while the play screen's looping sounds are on.
void stopLoopingSounds();

void setMusicLevel(int level);
void resetMusicVolume();
void resetSoundVolume();

// Music track n: tracks 1-10 from the project's music folder (MP3, then
// OGG) when present, otherwise the built-in track, looping.
void playMusicTrack(int n);
// The built-in track n once, without looping (the intro video).
void startIntroMusic(int n);
void stopMusic();

// Looping-sound controllers.
// Starts the sound at level v (0-255) or, when it plays, moves it to v.
void startLoopSound(int loop, int v);
// Marks the sound to fade out; loopSoundsFrame() lowers it frame by frame.
void fadeOutLoopSound(int loop);
// Holds a sound at level v every frame; v = 0 stops it.
void setLoopSoundLevel(int loop, int v);
// Once per frame: one fade step for every controller that is fading.
void loopSoundsFrame();
// The character's push sound by the kind of ground it moves (stone variant).
void startMovementSound(int groundKind);
void fadeOutMovementSound();
void stopMovementSound();
