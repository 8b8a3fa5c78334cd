// Keys: GDK key values to Windows virtual-key codes and typed characters.
#include "platform/common/input_record.h"
#include "platform/common/keys.h"
#include "platform/common/message_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/session.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// Sorts a GTK key event through a fixed order of stages: live reload, the focused text field, the
// modifiers, then ordinary keys. The order matters, as an earlier stage keeps the event from the
// later ones. Ordinary keys reach the engine as a virtual-key code with an ASCII character where
// there is one, other characters as Shift-JIS bytes. key_event returns false only for keys left to
// the text field.
struct KeyName {
  guint keyval;
  int vk;
};
constexpr KeyName kKeys[] = {
    {GDK_KEY_Return, VK_RETURN},     {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_Escape, VK_ESCAPE},     {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_Tab, VK_TAB},           {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_BackSpace, VK_BACK},    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_KP_Up, VK_UP},          {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_KP_Down, VK_DOWN},      {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_KP_Left, VK_LEFT},      {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_KP_Right, VK_RIGHT},    {GDK_KEY_Page_Up, VK_PRIOR},
    {GDK_KEY_KP_Page_Up, VK_PRIOR},  {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_KP_Page_Down, VK_NEXT}, {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_End, VK_END},           {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_Delete, VK_DELETE},
};

int vk_for_keyval(guint keyval) {
  for (const auto& key : kKeys)
    if (key.keyval == keyval) return key.vk;
  // Relies on both ranges being consecutive: F5 is GDK_KEY_F1 + 4 and gives VK_F1 + 4.
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
    return VK_F1 + static_cast<int>(keyval - GDK_KEY_F1);
  // Lower case first, so that A and a find the same key code. Zero means the key has none.
  guint32 c = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
  return c > 0 && c < 0x80 ? vk_for_character(static_cast<unsigned char>(c)) : 0;
}

// Either Ctrl (Alt, Shift) key holds the modifier down.
bool track_modifier(guint keyval, bool down, guint left, guint right, bool (&held)[2]) {
  if (keyval != left && keyval != right) return false;
  // The comparison serves as the index: left is 0, right is 1.
  held[keyval == right] = down;
  return true;
}

}  // namespace

// Under --author, F5 reloads the script; the game never sees it.
bool GtkBackend::live_reload_key(const GdkEventKey* e, bool down) {
  if (!author_ || e->keyval != GDK_KEY_F5) return false;
  // Key repeat sends further presses; they post nothing while a reload is pending.
  if (down && !live_reload_pending() && !live_replay_running()) post_message(WM_LIVE_RELOAD);
  return true;
}

bool GtkBackend::key_event(const GdkEventKey* e, bool down) {
  guint k = e->keyval;
  if (live_reload_key(e, down)) return true;
  // The text field types for itself; only Tab, Enter and Esc are the engine's.
  if (text_field_has_focus()) {
    bool engine_key = k == GDK_KEY_Tab || k == GDK_KEY_ISO_Left_Tab || k == GDK_KEY_Return ||
                      k == GDK_KEY_KP_Enter || k == GDK_KEY_Escape;
    if (engine_key) deliver_key(vk_for_keyval(k), down);
    return engine_key;
  }
  if (track_modifier(k, down, GDK_KEY_Control_L, GDK_KEY_Control_R, ctrl_)) {
    // With both Ctrl keys held, releasing the left one leaves ctrl_[1] set, so the key is still
    // delivered as down.
    deliver_key(VK_CONTROL, ctrl_[0] || ctrl_[1]);
    return true;
  }
  if (track_modifier(k, down, GDK_KEY_Alt_L, GDK_KEY_Alt_R, alt_) ||
      track_modifier(k, down, GDK_KEY_Meta_L, GDK_KEY_Meta_R, alt_)) {
    deliver_key(VK_MENU, alt_[0] || alt_[1]);
    return true;
  }
  if (track_modifier(k, down, GDK_KEY_Shift_L, GDK_KEY_Shift_R, shift_)) {
    deliver_key(VK_SHIFT, shift_[0] || shift_[1]);
    return true;
  }
  int vk = vk_for_keyval(k);
  guint32 c = (k == GDK_KEY_Return || k == GDK_KEY_KP_Enter) ? '\r' : gdk_keyval_to_unicode(k);
  // Shift+a gives the key code of a with 'A' typed; Backspace has a key code but types nothing.
  unsigned char typed = c >= 0x20 && c < 0x7F ? static_cast<unsigned char>(c)
                        : c == '\r'           ? '\r'
                                              : 0;
  if (vk) deliver_key(vk, down, typed);
  // ASCII has gone out with its key code by now, and a release or a Ctrl or Alt combination types
  // nothing more.
  if (!down || c < 0x80 || (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return true;
  // A character that no key code stands for (a kana layout): the Shift-JIS bytes.
  char utf8[8];
  // The buffer gets no terminating zero, so the length must be passed on. Katakana ア takes 3 bytes
  // here and becomes the two bytes 0x83 0x41.
  int length = g_unichar_to_utf8(c, utf8);
  std::string sjis;
  if (utf8_to_sjis(std::string_view(utf8, static_cast<size_t>(length)), sjis))
    deliver_chars(sjis.data(), static_cast<int>(sjis.size()));
  return true;
}

}  // namespace platform

}  // namespace tavorin
