// tavtone: the test sounds of the games and the demo, made from numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

struct Tone {
  double hz = 441;
  int ms = 1000;
  int rate = 44100;
  int channels = 2;
  int amplitude = 8192;  // the sine's peak, of 32767
};

// The tone's interleaved 16-bit samples. The sine is taken half a sample late, so that
// no sample of a tone whose period is an even number of samples is 0: a run of zeros in
// a mix is then always a gap.
std::vector<int16_t> tone_samples(const Tone& tone);

struct WaveLayout {
  int bits = 16;           // 8 (unsigned) or 16
  int format_length = 16;  // the format chunk's length; the bytes past 16 are zero
  long cut_after = -1;     // the file ends after this many bytes (-1: whole)
};
std::string wave_file(const Tone& tone, const WaveLayout& layout);
std::string ogg_file(const Tone& tone);

// A Standard MIDI File of notes played one after another on one instrument, timed in
// milliseconds (one tick is a millisecond).
struct Note {
  int key = 69;  // 69 is A 440 Hz
  int ms = 500;
};
std::string midi_file(const std::vector<Note>& notes, int program);

}  // namespace tavorin
