// Where a finished page of text goes for tools outside the game (dictionaries,
// translators, readers aloud): the file or named pipe of --text-out, and the desktop's
// clipboard.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// --text-out FILE: one page a line, in UTF-8, each line written at once. A regular file is
// made anew. A named pipe is opened without waiting: while nobody reads it, each page
// tries again to open it and is dropped when it cannot, and a page that the pipe has no
// room for waits in a bounded buffer or is dropped whole, so the game never stalls. False
// with a reason when the file cannot be opened (a pipe without a reader is no failure).
bool open_text_out(const std::string& path, std::string& error);
void close_text_out();
bool text_out_open();
// One page; a line end inside it becomes a space, so that a page stays one line.
void write_text_out_page(std::string_view utf8);

// The desktop's clipboard takes the text (UTF-8); headless runs have none.
void set_clipboard_text(const std::string& utf8);

}  // namespace platform

}  // namespace tavorin
