// UTF-8 script files: conversion to Shift-JIS, and the test for UTF-8 without the mark.
#include "engine/script_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// What a UTF-8 lead byte asks of the bytes after it: how many, and the range of the
// first of them (the narrower ranges rule out overlong forms, surrogates and values
// past U+10FFFF). `count` 0: the byte begins no character.
struct Utf8Lead {
  int count;
  unsigned char low, high;
  char32_t bits;  // the lead byte's share of the code point
};

Utf8Lead utf8_lead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF, char32_t(b & 0x1F)};
  if (b == 0xE0) return {2, 0xA0, 0xBF, 0};
  if (b == 0xED) return {2, 0x80, 0x9F, 0xD};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF, char32_t(b & 0x0F)};
  if (b == 0xF0) return {3, 0x90, 0xBF, 0};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF, char32_t(b & 0x07)};
  if (b == 0xF4) return {3, 0x80, 0x8F, 4};
  return {0, 0, 0, 0};
}

bool is_sjis_single(unsigned char b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }
bool is_sjis_second(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The offset of the first byte at or after `at` that is not ASCII, or the size.
size_t skip_ascii(std::string_view bytes, size_t at) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  const char* p = bytes.data();
  for (; at + 32 <= bytes.size(); at += 32) {
    uint64_t words[4];
    std::memcpy(words, p + at, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
  }
  while (at < bytes.size() && static_cast<unsigned char>(p[at]) < 0x80) ++at;
  return at;
}

// The failure in a line that as a whole did not convert: each character converted on
// its own until one does not.
void convert_up_to_failure(std::string_view line, Utf8Conversion& out) {
  std::string converted;
  while (!line.empty()) {
    char32_t code_point = 0;
    size_t length = utf8_char(line, code_point);
    if (length == 0 || !platform::utf8_to_sjis(line.substr(0, length), converted)) {
      out.complete = false;
      out.failed = length == 0 ? 0 : code_point;
      return;
    }
    out.sjis += converted;
    line.remove_prefix(length);
  }
}

}  // namespace

size_t utf8_char(std::string_view text, char32_t& code_point) {
  if (text.empty()) return 0;
  unsigned char b = static_cast<unsigned char>(text[0]);
  if (b < 0x80) {
    code_point = b;
    return 1;
  }
  Utf8Lead lead = utf8_lead(b);
  if (lead.count == 0 || text.size() <= static_cast<size_t>(lead.count)) return 0;
  char32_t value = lead.bits;
  for (int i = 1; i <= lead.count; ++i) {
    unsigned char next = static_cast<unsigned char>(text[i]);
    unsigned char low = i == 1 ? lead.low : 0x80, high = i == 1 ? lead.high : 0xBF;
    if (next < low || next > high) return 0;
    value = value << 6 | (next & 0x3F);
  }
  code_point = value;
  return static_cast<size_t>(lead.count) + 1;
}

Utf8Conversion utf8_script_to_sjis(std::string_view utf8) {
  Utf8Conversion out;
  if (platform::utf8_to_sjis(utf8, out.sjis)) return out;
  // Where it failed: a line at a time, then that line a character at a time.
  out.sjis.clear();
  std::string converted;
  while (!utf8.empty()) {
    size_t end = utf8.find('\n');
    end = end == std::string_view::npos ? utf8.size() : end + 1;
    std::string_view line = utf8.substr(0, end);
    if (!platform::utf8_to_sjis(line, converted)) {
      convert_up_to_failure(line, out);
      if (!out.complete) return out;
    } else {
      out.sjis += converted;
    }
    utf8.remove_prefix(end);
  }
  return out;
}

void Utf8Sniffer::add(std::string_view bytes) {
  size_t at = 0;
  if (!beyond_ascii_) {
    size_t look = std::min(bytes.size(), kAsciiLook - ascii_bytes_);
    at = skip_ascii(bytes.substr(0, look), 0);
    ascii_bytes_ += at;
    if (at == look) return;
  }
  while (!not_utf8_ && at < bytes.size()) {
    if (utf8_bytes_due_ == 0 && !sjis_second_byte_due_) {
      at = skip_ascii(bytes, at);
      if (at == bytes.size()) return;
    }
    unsigned char b = static_cast<unsigned char>(bytes[at++]);
    take_sjis(b);
    take_utf8(b);
  }
}

bool Utf8Sniffer::looks_like_utf8() const {
  bool sjis_readable = sjis_readable_ && !sjis_second_byte_due_;
  return !not_utf8_ && utf8_bytes_due_ == 0 && beyond_ascii_ && !sjis_readable;
}

void Utf8Sniffer::take_utf8(unsigned char b) {
  if (utf8_bytes_due_ > 0) {
    if (b < next_low_ || b > next_high_) not_utf8_ = true;
    --utf8_bytes_due_;
    next_low_ = 0x80;
    next_high_ = 0xBF;
    return;
  }
  if (b < 0x80) return;
  beyond_ascii_ = true;
  Utf8Lead lead = utf8_lead(b);
  if (lead.count == 0) not_utf8_ = true;
  utf8_bytes_due_ = lead.count;
  next_low_ = lead.low;
  next_high_ = lead.high;
}

void Utf8Sniffer::take_sjis(unsigned char b) {
  if (sjis_second_byte_due_) {
    sjis_second_byte_due_ = false;
    if (!is_sjis_second(b)) sjis_readable_ = false;
  } else if (platform::is_sjis_lead(b)) {
    sjis_second_byte_due_ = true;
  } else if (!is_sjis_single(b)) {
    sjis_readable_ = false;
  }
}

}  // namespace tavorin
