// Standard MIDI Files: format 0, one track, 500 ticks a quarter note at 120 beats a
// minute, so that a tick is a millisecond.
#include "tavtone.h"

namespace tavorin {

namespace {

constexpr int kTicksPerQuarter = 500;
constexpr uint32_t kMicrosecondsPerQuarter = 500000;
constexpr int kVelocity = 100;

// Most significant byte first, as MIDI headers want it: 500 in two bytes is 01 F4.
void put_be(std::string& to, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) to.push_back(static_cast<char>(value >> (8 * i)));
}

// Writes seven bits a byte, highest group first, with the top bit set on all but the last byte.
// 500 becomes 83 74, and 0 still gives the one byte 00 that each event needs in front.
void put_delta(std::string& to, uint32_t ticks) {
  std::string bytes(1, static_cast<char>(ticks & 0x7F));
  while (ticks >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
  to += bytes;
}

void put_event(std::string& to, uint32_t delta, std::initializer_list<int> bytes) {
  put_delta(to, delta);
  for (int b : bytes) to.push_back(static_cast<char>(b));
}

}  // namespace

std::string midi_file(const std::vector<Note>& notes, int program) {
  std::string track;
  put_event(track, 0,
            {0xFF, 0x51, 0x03, kMicrosecondsPerQuarter >> 16, (kMicrosecondsPerQuarter >> 8) & 0xFF,
             kMicrosecondsPerQuarter & 0xFF});
  put_event(track, 0, {0xC0, program});
  for (const Note& note : notes) {
    // The note starts with no delay after the event before it; the delta of its note-off is what
    // holds it, so the lengths add up by themselves.
    put_event(track, 0, {0x90, note.key, kVelocity});
    put_event(track, static_cast<uint32_t>(note.ms), {0x80, note.key, 0});
  }
  put_event(track, 0, {0xFF, 0x2F, 0x00});
  std::string file = "MThd";
  put_be(file, 6, 4);
  put_be(file, 0, 2);  // format 0
  put_be(file, 1, 2);  // one track
  put_be(file, kTicksPerQuarter, 2);
  file += "MTrk";
  // The length precedes the events in the file, which is why the track is built first.
  put_be(file, static_cast<uint32_t>(track.size()), 4);
  return file + track;
}

}  // namespace tavorin
