// The commands of the sound channels.
#include "engine/commands.h"
#include "engine/readers.h"
#include "sound/channels.h"
#include "sound/sound_commands.h"

namespace tavorin {

namespace {

int read_channel() {
  int channel = read_int_expr();
  // The channel functions index their per-channel arrays without a range check, so the number is
  // tested here, before any use: 51 passes, 52 and -1 are reported.
  check_channel_number(channel);
  return channel;
}

// The channel and, after a comma, the file.
void read_channel_and_file(int& channel, std::string& file) {
  channel = read_channel();
  expect_comma();
  file = read_string_operand();
}

void cmd_dwave() {
  int channel;
  std::string file;
  read_channel_and_file(channel, file);
  play_channel_file(channel, file, false);
}

void cmd_dwaveloop() {
  int channel;
  std::string file;
  read_channel_and_file(channel, file);
  play_channel_file(channel, file, true);
}

// Loading takes only wav directly: an ogg name goes through convert_with_plugin first, though
// dwave reads it as it is.
void cmd_dwaveload() {
  int channel;
  std::string file;
  read_channel_and_file(channel, file);
  load_channel_file(channel, file);
}

void cmd_dwaveplay() { play_channel(read_channel(), false); }
void cmd_dwaveplayloop() { play_channel(read_channel(), true); }
// Stopping also releases the loaded sound, so a later dwaveplay is silent until the channel is
// loaded again.
void cmd_dwavestop() { stop_channel(read_channel()); }
void cmd_nodv() { sound_settings.nodv = true; }
// A failed open needs no handling here, as load_into_channel calls start_dsound again.
void cmd_dsound() { start_dsound(); }

}  // namespace

void register_channel_commands() {
  register_commands({
      {"nodv", cmd_nodv},
      {"dsound", cmd_dsound},
      {"dwave", cmd_dwave},
      {"dwaveload", cmd_dwaveload},
      {"dwaveplay", cmd_dwaveplay},
      {"dwaveplayloop", cmd_dwaveplayloop},
      {"dwaveloop", cmd_dwaveloop},
      {"dwavestop", cmd_dwavestop},
  });
}

}  // namespace tavorin
