// Text out: the page's text collected from the printer and sent when the page ends.
#include "text/text_out.h"

#include "platform/text_encoding.h"
#include "platform/text_out.h"
#include "platform/trace.h"

namespace tavorin {

TextOutSettings text_out;

namespace {

struct TextOutPage {
  std::string sjis;  // drawn since the page last went out
};
TextOutPage page;

bool anyone_takes_text() { return text_out.to_clipboard || platform::text_out_open(); }

}  // namespace

void text_out_append(std::string_view sjis) {
  if (anyone_takes_text()) page.sjis.append(sjis);
}

void text_out_ruby_reading(const std::string& sjis_reading) {
  if (!text_out.with_readings || !anyone_takes_text()) return;
  page.sjis += '(';
  page.sjis += sjis_reading;
  page.sjis += ')';
}

void text_out_page_end() {
  if (page.sjis.empty()) return;
  std::string utf8 = platform::sjis_to_utf8(page.sjis);
  page.sjis.clear();
  platform::write_text_out_page(utf8);
  if (text_out.to_clipboard) {
    platform::set_clipboard_text(utf8);
    platform::TraceEvent("clipboard").utf8("text", utf8);
  }
}

void text_out_forget_page() { page.sjis.clear(); }

}  // namespace tavorin
