// The text form of sounds and music. docs/sound.md describes it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fk::sounds {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// How a note sounds. Times are seconds, pitches semitones and frequencies hertz.
struct Voice {
  Wave wave = Wave::Sine;
  double gain = 1;
  double pan = 0;
  double reverb = 0.15;

  // After the attack the level falls towards `sustain`, by two thirds in every `decay`.
  double attack = 0.003;
  double decay = 0.2;
  double sustain = 0;
  double release = 0.08;

  // `slide` is spread over the note; `chirp` is where the pitch starts before it snaps into place.
  double transpose = 0;
  double slide = 0;
  double chirp = 0;
  double detune = 0;
  double vibrato = 0;
  double tremolo = 0;
  double rate = 6;

  // Overtones by frequency modulation, at `ratio` times the pitch, which die away in `ring`.
  double bright = 0;
  double ratio = 1;
  double ring = 0.2;

  // The low-pass cut moves from `cut` to `cutEnd`, if that is given, over the note.
  double cut = 16000;
  double cutEnd = 0;
  double resonance = 0.7;
  double highPass = 20;
};

struct Note {
  Voice voice;
  double start;
  double length;
  // 69 is the A of 440 Hz.
  double pitch;
};

struct Sound {
  std::string path;
  // In decibels, against the common loudness.
  double level = 0;
  // Of a tune, whose tails wrap round to its start; 0 for an effect.
  double loopSeconds = 0;
  std::vector<Note> notes;
};

// Reads files one after another; voices carry over. A mistake throws std::runtime_error with the file and line.
struct Score {
  std::map<std::string, Voice> voices;
  std::vector<Sound> sounds;

  void Read(const std::string& file);
};

}  // namespace fk::sounds
