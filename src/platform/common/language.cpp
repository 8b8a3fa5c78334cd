// The engine's own texts through gettext, in the language the player chose.
#include "platform/language.h"

#include <libintl.h>
#include <locale.h>

#include <cstdlib>

#include "platform/common/installed_files.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

constexpr const char* kDomain = "tavorin";

struct Language {
  std::string code = "ja";
  bool translated = false;      // false: the texts as written
  locale_t messages = nullptr;  // the locale the catalogue is read under, made once
};
Language language;

bool is_language_code(const std::string& code) {
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  return (code.size() == 2 || code.size() == 3) && lower(code[0]) && lower(code[1]) &&
         (code.size() == 2 || lower(code[2]));
}

// gettext takes the language from LANGUAGE only when the messages locale is not "C";
// C.UTF-8 is always there and says nothing itself, so the desktop's own locale (and
// whatever GTK sets it to) never changes which texts the engine shows.
locale_t catalogue_locale() {
  for (const char* name : {"C.UTF-8", "C.utf8"})
    if (locale_t l = newlocale(LC_MESSAGES_MASK, name, nullptr)) return l;
  return nullptr;
}

}  // namespace

bool choose_language(const std::string& code, std::string& error) {
  if (code == "ja") {
    language.code = code;
    language.translated = false;
    return true;
  }
  if (!is_language_code(code)) {
    error = "the language must be a code such as en or ja, not \"" + code + "\"";
    return false;
  }
  std::string in_folder = "/" + code + "/LC_MESSAGES/" + kDomain + ".mo";
  std::string catalogue = installed_file("locale" + in_folder);
  if (catalogue.empty()) {
    error = "no catalogue of the engine's texts for \"" + code + "\" is installed";
    return false;
  }
  std::string folder = catalogue.substr(0, catalogue.size() - in_folder.size());
  if (!language.messages) language.messages = catalogue_locale();
  if (!language.messages) {
    error = "the C.UTF-8 locale is missing, so the catalogue cannot be read";
    return false;
  }
  bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  // Set before any thread starts; programs the game starts see the same language.
  setenv("LANGUAGE", code.c_str(), 1);
  language.code = code;
  language.translated = true;
  return true;
}

const std::string& chosen_language() { return language.code; }

std::string own_text_utf8(const char* japanese) {
  if (!language.translated) return japanese;
  locale_t kept = uselocale(language.messages);
  std::string text = dgettext(kDomain, japanese);
  uselocale(kept);
  return text;
}

std::string own_text(const char* japanese) {
  if (!language.translated) return sjis(japanese);
  return utf8_to_sjis(own_text_utf8(japanese));
}

}  // namespace platform

}  // namespace tavorin
