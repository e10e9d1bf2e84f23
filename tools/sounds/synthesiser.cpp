/*
 * Turns one Sound into the bytes of a 16-bit stereo WAV file. Play adds each note to a dry stereo
 * mix and to a single wet track, from which AddReverb makes a slightly different echo for each
 * side. A tune is then folded to the length of its loop, the mix is brought to a common loudness,
 * and an effect loses its silent end. The buffers are sized once for all the notes and their
 * tails, and Play and AddReverb write into them without checking bounds.
 */
#include "tools/sounds/synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace fk::sounds {
namespace {

constexpr int kRate = 44100;
constexpr double kTurn = 2 * std::numbers::pi;
// Longer than the 1.1 seconds in which the reverb falls by 60 decibels, so its tail is not cut
// off.
constexpr double kTailSeconds = 1.5;
constexpr double kChirpSeconds = 0.02;

// Decibels below full scale. Loudness is that of the loudest tenth of a second.
constexpr double kEffectLoudness = -16;
constexpr double kMusicLoudness = -19;
constexpr double kHighestPeak = -3;
constexpr double kSilence = -60;

using Track = std::vector<float>;
using Stereo = std::array<Track, 2>;

std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
double FromDecibels(double decibels) { return std::pow(10, decibels / 20); }

// A state-variable filter, which stays stable while its cut moves.
struct Filter {
  // What the filter remembers between samples. The two methods use `low` differently, so one
  // Filter must serve only one of them.
  double band = 0, low = 0;

  double LowPass(double in, double cut, double resonance) {
    // The cut must stay below half of kRate, 22050 Hz, where the tangent runs off to infinity.
    const double g = std::tan(kTurn / 2 * cut / kRate);
    const double bandOut = (band + g * (in - low)) / (1 + g * (g + 1 / resonance));
    const double lowOut = low + g * bandOut;
    band = 2 * bandOut - band;
    low = 2 * lowOut - low;
    return lowOut;
  }
  double HighPass(double in, double cut) {
    // `low` trails the input as a running average; what is left after taking it away is the fast
    // part.
    const double out = in - low;
    low += out * (1 - std::exp(-kTurn * cut / kRate));
    return out;
  }
};

// The jump is rounded off over one sample on each side, or high notes would alias.
double Saw(double phase, double step) {
  // The step is how far the phase moves in one sample. With a step of 0.01, phase 0.995 gives 0.99
  // - 0.25 = 0.74 and phase 0.005 gives -0.74, which softens the jump.
  phase -= std::floor(phase);
  const double after = std::max(1 - phase / step, 0.0);
  const double before = std::max(1 - (1 - phase) / step, 0.0);
  return 2 * phase - 1 + after * after - before * before;
}

double Oscillate(Wave wave, double phase, double step, std::minstd_rand& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTurn * phase);
    case Wave::Triangle: return 4 * std::abs(phase - std::floor(phase) - 0.5) - 1;
    // Two saws half a turn apart differ by a constant 1 or -1, which makes a square with edges as
    // smooth as theirs.
    case Wave::Square: return (Saw(phase, step) - Saw(phase + 0.5, step)) * 0.7;
    case Wave::Saw: return Saw(phase, step);
    case Wave::Noise: return 2.0 * static_cast<double>(noise()) / std::minstd_rand::max() - 1;
  }
  return 0;
}

void Play(const Note& note, std::minstd_rand& noise, Stereo& dry, Track& wet) {
  const Voice& v = note.voice;
  // Keeps the power even across the pan: 0 gives both sides 0.707, -1 gives the left 1 and the
  // right 0.
  const std::array pan{std::cos((v.pan + 1) * kTurn / 8), std::sin((v.pan + 1) * kTurn / 8)};
  const double detuned = std::exp2(v.detune / 12);
  const std::size_t first = Samples(note.start);
  Filter lowPass, highPass;
  double phase = 0;
  for (std::size_t i = 0; i < Samples(note.length + v.release); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double progress = std::min(t / note.length, 1.0);
    const double wobble = std::sin(kTurn * v.rate * t);
    const double pitch =
        note.pitch + v.transpose + v.slide * progress + v.chirp * std::exp(-t / kChirpSeconds) + v.vibrato * wobble;
    const double step = 440 * std::exp2((pitch - 69) / 12) / kRate;
    // Summed step by step, so that a moving pitch bends the wave without a jump.
    phase += step;

    const double bend = v.bright * std::exp(-t / v.ring) * std::sin(kTurn * phase * v.ratio) / kTurn;
    double value = Oscillate(v.wave, phase + bend, step, noise);
    if (v.detune != 0) value = (value + Oscillate(v.wave, phase * detuned + bend, step, noise)) / 2;
    // The cut moves by equal ratios, as pitch is heard: from 8000 to 500 it passes 2000 halfway.
    value = lowPass.LowPass(value, v.cutEnd > 0 ? v.cut * std::pow(v.cutEnd / v.cut, progress) : v.cut, v.resonance);
    value = highPass.HighPass(value, v.highPass);

    // An attack of 0 is never divided by, since t is not below it.
    const double held = t < v.attack ? t / v.attack : std::lerp(v.sustain, 1.0, std::exp((v.attack - t) / v.decay));
    // Stays at 1 until the note ends, then falls to 0 over the release. It is squared below, so
    // halfway through a quarter is left.
    const double released = std::min(1 - (t - note.length) / v.release, 1.0);
    value *= v.gain * held * released * released * (1 - v.tremolo * (wobble + 1) / 2);
    for (const int side : {0, 1}) dry[side][first + i] += static_cast<float>(value * pan[side]);
    wet[first + i] += static_cast<float>(value * v.reverb);
  }
}

// A small room: echoes of unrelated lengths that darken as they die, smeared by two all-pass stages.
void AddReverb(const Track& wet, std::size_t spread, Track& out) {
  constexpr double kRoomSeconds = 1.1;
  Track room(wet.size());
  for (const std::size_t length : {1201, 1361, 1523, 1693, 1877, 2063}) {
    Track echo(length + spread);
    // Longer echoes come round less often and so lose more each time, about 0.84 for 1201 samples
    // and 0.75 for 2063, which makes them die away together.
    const auto feedback = static_cast<float>(FromDecibels(-60.0 * static_cast<double>(length) / kRate / kRoomSeconds));
    float darkened = 0;
    for (std::size_t i = 0; i < wet.size(); ++i) {
      // Holds what was written one echo length ago, so it must be read before it is overwritten.
      float& stored = echo[i % echo.size()];
      room[i] += stored / 5;
      darkened += (stored - darkened) * 0.6f;
      stored = wet[i] + darkened * feedback;
    }
  }
  for (const std::size_t length : {409, 149}) {
    Track delay(length + spread);
    for (std::size_t i = 0; i < room.size(); ++i) {
      float& stored = delay[i % delay.size()];
      const float in = room[i] + stored * 0.6f;
      room[i] = stored - in * 0.6f;
      stored = in;
    }
  }
  for (std::size_t i = 0; i < room.size(); ++i) out[i] += room[i];
}

void SetLoudness(Stereo& mix, double decibels) {
  // The ear makes little of what lies below this.
  constexpr double kRumble = 100;
  Filter ear;
  Track power(mix[0].size());
  const std::size_t window = Samples(0.1);
  // The tiny starting values keep the divisions below finite when the mix is silent.
  double sum = 0, loudest = 1e-12, peak = 1e-12;
  for (std::size_t i = 0; i < power.size(); ++i) {
    power[i] = static_cast<float>(std::pow(ear.HighPass((mix[0][i] + mix[1][i]) / 2, kRumble), 2));
    sum += power[i] - (i >= window ? power[i - window] : 0);
    // Divides by the full window even at the start, so a sound shorter than a tenth of a second
    // counts as quieter than it is while it lasts.
    loudest = std::max(loudest, sum / static_cast<double>(window));
    peak = std::max<double>({peak, std::abs(mix[0][i]), std::abs(mix[1][i])});
  }
  // The peak limit wins over the loudness. For -16 decibels, a loudness of 0.1 asks for a gain of
  // 1.58, but a peak of 0.8 allows only 0.88.
  const double gain = std::min(FromDecibels(decibels) / std::sqrt(loudest), FromDecibels(kHighestPeak) / peak);
  for (Track& side : mix) {
    for (float& value : side) value *= static_cast<float>(gain);
  }
}

void WrapRound(Track& track, std::size_t length) {
  track.resize(std::max(track.size(), length));
  // With a length of 4, samples 4 and 8 are both added to sample 0.
  for (std::size_t i = length; i < track.size(); ++i) track[i % length] += track[i];
  track.resize(length);
}

void TrimSilence(Stereo& mix) {
  const double silence = FromDecibels(kSilence);
  while (!mix[0].empty() && std::abs(mix[0].back()) < silence && std::abs(mix[1].back()) < silence) {
    // Both sides are cut together, because Wav takes its length from the first alone.
    for (Track& side : mix) side.pop_back();
  }
}

std::string Wav(const Stereo& mix) {
  constexpr std::size_t kFrameBytes = 4;
  const std::size_t dataBytes = mix[0].size() * kFrameBytes;
  std::string bytes;
  const auto put = [&](std::uint64_t value, int count) {
    // Lowest byte first, as WAV requires, whatever the machine: 44100 is written as 44 AC in
    // hexadecimal.
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> 8 * i);
  };
  bytes += "RIFF";
  // The 36 are the header bytes that follow this field.
  put(36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  put(16, 4);  // The length of what follows.
  put(1, 2);   // Plain samples.
  put(mix.size(), 2);
  put(kRate, 4);
  put(kRate * kFrameBytes, 4);
  put(kFrameBytes, 2);
  put(16, 2);  // Bits in a sample.
  bytes += "data";
  put(dataBytes, 4);
  for (std::size_t i = 0; i < mix[0].size(); ++i) {
    // A negative sample wraps to a large unsigned number whose low two bytes are the right 16-bit
    // value. The peak limit of SetLoudness keeps samples within range.
    for (const Track& side : mix) put(std::lround(side[i] * INT16_MAX), 2);
  }
  return bytes;
}

}  // namespace

std::string Synthesise(const Sound& sound) {
  double end = 0;
  for (const Note& note : sound.notes) end = std::max(end, note.start + note.length + note.voice.release);
  Track wet(Samples(end + kTailSeconds));
  Stereo mix{wet, wet};
  // Starts from the same seed for every sound, so the noise is the same on each run.
  std::minstd_rand noise;
  for (const Note& note : sound.notes) Play(note, noise, mix, wet);
  AddReverb(wet, 0, mix[0]);
  AddReverb(wet, 37, mix[1]);

  const bool loops = sound.loopSeconds > 0;
  if (loops) {
    for (Track& side : mix) WrapRound(side, Samples(sound.loopSeconds));
  }
  // Comes after the folding, which adds samples up and changes the loudness, and before the
  // trimming, whose threshold is meant for the final level.
  SetLoudness(mix, (loops ? kMusicLoudness : kEffectLoudness) + sound.level);
  if (!loops) TrimSilence(mix);
  return Wav(mix);
}

}  // namespace fk::sounds
