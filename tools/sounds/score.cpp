/*
 * Parses score files into the voices and sounds that the synthesiser plays. Score::Read hands each
 * line to a Reader, which defines a voice, opens a sound, or adds notes to the latest sound. The
 * Reader keeps the tempo and the current part between lines, while voices and sounds go into the
 * Score and outlive it. Beats become seconds as notes are stored, so a sound line must come before
 * its notes. Errors thrown at any depth gain the file and line in Score::Read.
 */
#include "tools/sounds/score.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace fk::sounds {
namespace {

using Words = std::vector<std::string>;
using Values = std::map<std::string, double*>;

// What a hit, "x", is pitched at.
constexpr double kMiddleC = 60;

const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                            {"triangle", Wave::Triangle},
                                            {"square", Wave::Square},
                                            {"saw", Wave::Saw},
                                            {"noise", Wave::Noise}};

// Maps the names used in scores to the fields of this very voice, so the map must not outlive it.
// A new field of Voice can be set from a score only once it is listed here.
Values ValuesOf(Voice& v) {
  return {{"gain", &v.gain},        {"pan", &v.pan},         {"reverb", &v.reverb},   {"attack", &v.attack},
          {"decay", &v.decay},      {"sustain", &v.sustain}, {"release", &v.release}, {"transpose", &v.transpose},
          {"slide", &v.slide},      {"chirp", &v.chirp},     {"detune", &v.detune},   {"vibrato", &v.vibrato},
          {"tremolo", &v.tremolo},  {"rate", &v.rate},       {"bright", &v.bright},   {"ratio", &v.ratio},
          {"ring", &v.ring},        {"cut", &v.cut},         {"cutEnd", &v.cutEnd},   {"resonance", &v.resonance},
          {"highPass", &v.highPass}};
}

Words WordsOf(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

void Assign(const Words& words, std::size_t first, const Values& values) {
  for (std::size_t i = first; i < words.size(); ++i) {
    const std::size_t equals = words[i].find('=');
    const auto value = values.find(words[i].substr(0, equals));
    // Unknown names are refused, so a misspelt setting stops the run instead of being ignored.
    if (equals == std::string::npos || value == values.end()) throw std::runtime_error("cannot set " + words[i]);
    *value->second = std::stod(words[i].substr(equals + 1));
  }
}

// "C4", "F#5", "Bb3" or "x".
double PitchOf(const std::string& name) {
  if (name == "x") return kMiddleC;
  // The place in the string is the number of semitones above C, with spaces for the black keys: E
  // is 4, F is 5, B is 11.
  const std::size_t semitone = std::string_view("C D EF G A B").find(name.front());
  if (semitone == std::string_view::npos || name.size() < 2) throw std::runtime_error(name + " is not a note");
  const int accidental = (name[1] == '#') - (name[1] == 'b');
  // C4 gives 12 * 5 + 0 = 60, and Bb3 gives 12 * 4 + 11 - 1 = 58.
  return 12 * (std::stoi(name.substr(accidental ? 2 : 1)) + 1) + static_cast<double>(semitone) + accidental;
}

class Reader {
 public:
  explicit Reader(Score& score) : score_(score) {}

  void Read(const std::string& line) {
    const std::size_t colon = line.find(':');
    const Words words = WordsOf(line.substr(0, colon));
    if (line.starts_with('#') || (words.empty() && colon == std::string::npos)) return;
    if (colon != std::string::npos) {
      // With nothing before the colon the line carries on the current part, with its voice and
      // from the beat it had reached.
      if (!words.empty()) BeginPart(words);
      AddNotes(WordsOf(line.substr(colon + 1)));
    } else if (words[0] == "voice") {
      // A copy, so changing the base voice later leaves this one as it was. A missing word makes
      // at() throw, which is reported like any other mistake.
      Voice voice = VoiceNamed(words.at(2));
      Assign(words, 3, ValuesOf(voice));
      score_.voices[words[1]] = voice;
    } else if (words[0] == "sound") {
      Sound& sound = score_.sounds.emplace_back(Sound{words.at(1)});
      double tempo = 60, loop = 0;
      Assign(words, 2, {{"level", &sound.level}, {"tempo", &tempo}, {"loop", &loop}});
      // At tempo 120 a beat is 0.5 seconds, so loop=16 lasts 8 seconds.
      beatSeconds_ = 60 / tempo;
      sound.loopSeconds = loop * beatSeconds_;
    } else {
      throw std::runtime_error("a line is a voice, a sound, or notes after a colon");
    }
  }

 private:
  Voice VoiceNamed(const std::string& name) const {
    // Named voices come before the plain waves, so a score may redefine "sine" for the lines that
    // follow.
    if (score_.voices.contains(name)) return score_.voices.at(name);
    if (kWaves.contains(name)) return {.wave = kWaves.at(name)};
    throw std::runtime_error("there is no voice named " + name);
  }

  void BeginPart(const Words& words) {
    // The settings on the line change this copy only, and each part starts again from the defaults
    // below.
    voice_ = VoiceNamed(words[0]);
    at_ = 0;
    step_ = 0.1;
    times_ = 1;
    Values values = ValuesOf(voice_);
    values.insert({{"at", &at_}, {"step", &step_}, {"times", &times_}});
    Assign(words, 1, values);
  }

  void AddNotes(const Words& steps) {
    if (score_.sounds.empty()) throw std::runtime_error("notes come after a sound");
    std::vector<Note>& notes = score_.sounds.back().notes;
    // With at=4 step=0.5 times=2, "C4 - E4 ." plays C4 at beat 4 for one beat and E4 at 5 for half
    // a beat, rests at 5.5, and starts over at 6.
    for (int time = 0; time < times_; ++time) {
      for (std::string step : steps) {
        if (step == "|") continue;
        if (step == "-") {
          for (std::size_t i = held_; i < notes.size(); ++i) notes[i].length += step_ * beatSeconds_;
        } else {
          // Marks where this step's notes begin. A chord such as "C4+E4+G4" adds three, which "-"
          // lengthens together; a rest adds none, so "-" after it only passes time.
          held_ = notes.size();
          std::ranges::replace(step, '+', ' ');
          for (const std::string& name : step == "." ? Words() : WordsOf(step)) {
            notes.push_back({voice_, at_ * beatSeconds_, step_ * beatSeconds_, PitchOf(name)});
          }
        }
        at_ += step_;
      }
    }
  }

  Score& score_;
  double beatSeconds_ = 1;
  // The part being read. Times are beats, and the notes from held_ on are those that "-" lengthens.
  Voice voice_;
  double at_ = 0, step_ = 0, times_ = 1;
  std::size_t held_ = 0;
};

}  // namespace

void Score::Read(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  Reader reader(*this);
  int number = 1;
  for (std::string line; std::getline(in, line); ++number) {
    try {
      reader.Read(line);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}:{}: {}", file, number, error.what()));
    }
  }
}

}  // namespace fk::sounds
