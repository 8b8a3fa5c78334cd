// The lookback log's pages: what the printer appends, committing a page when it is
// cleared, and reading pages back.
#include "text/lookback.h"
#include "text/lookback_hooks.h"

namespace tavorin {

LookbackLog lookback;
LookbackHooks lookback_hooks;

namespace {

// Only one page goes when the list grows beyond max_pages, even after max_pages shrank.
void drop_oldest_beyond_capacity() {
  if (lookback.page_count() > lookback.max_pages && !lookback.pages.empty())
    lookback.pages.pop_front();
}

}  // namespace

void lookback_append(std::string_view bytes) {
  if (!lookback.lookback_on) return;
  lookback.current.append(bytes);
  lookback.committed = false;
}

void lookback_commit_page() {
  if (!lookback.lookback_on || lookback.committed) return;
  lookback.committed = true;
  if (!lookback.current.empty()) {
    lookback.pages.push_back(std::move(lookback.current));
    drop_oldest_beyond_capacity();
  }
  lookback.current.clear();
}

void reset_log() {
  lookback.pages.clear();
  lookback.current.clear();
  lookback.committed = false;
  lookback_commit_page();
}

void lookback_clear() { reset_log(); }

void append_saved_page(const std::string& text) {
  lookback.pages.push_back(text);
  drop_oldest_beyond_capacity();
}

bool read_page(int n, std::string& out) {
  out.clear();
  if (n < 0 || n > lookback.page_count()) return false;
  out = n == 0 ? lookback.current : lookback.pages[lookback.pages.size() - n];
  return true;
}

void lookback_pass_defaults() {
  for (Surface& arrow : lookback.arrows) surface_free(arrow);
  lookback = LookbackLog{};
}

void lookback_run_reset() { lookback.lookback_on = true; }

}  // namespace tavorin
