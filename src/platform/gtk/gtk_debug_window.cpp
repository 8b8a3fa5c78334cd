// The debug window as a small GTK window below the main one.
#include "platform/common/debug_window_state.h"
#include "platform/common/input_record.h"
#include "platform/common/window_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// Shows the shared debug_window text and a check box in a window of its own, converted from
// Shift_JIS to UTF-8. The widget pointers also tell whether the window exists, so text updates and
// check box reads cope with its absence. On the session clock a user's toggle is held as an input
// and the engine reads debug_checked_; otherwise it reads the widget directly.
constexpr int kGapBelowMain = 40;

void on_debug_toggled(GtkToggleButton*, gpointer) {
  try {
    gtk().debug_check_box_toggled();
  } catch (...) {
  }
}

gboolean on_debug_delete(GtkWidget*, GdkEvent*, gpointer) {
  try {
    gtk().debug_window_closed_by_user();
  } catch (...) {
  }
  // TRUE keeps GTK from running its own destroy after the handler has dealt with the window.
  return TRUE;
}

}  // namespace

void GtkBackend::show_debug_window() {
  debug_window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(debug_window_), sjis_to_utf8(debug_window.title).c_str());
  if (window_) gtk_window_set_transient_for(GTK_WINDOW(debug_window_), GTK_WINDOW(window_));
  gtk_window_set_default_size(GTK_WINDOW(debug_window_), window.width, 200);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  debug_text_ = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(debug_text_), FALSE);
  gtk_text_view_set_monospace(GTK_TEXT_VIEW(debug_text_), TRUE);
  gtk_container_add(GTK_CONTAINER(scroller), debug_text_);
  gtk_box_pack_start(GTK_BOX(column), scroller, TRUE, TRUE, 0);
  debug_check_ = gtk_check_button_new_with_label(sjis_to_utf8(debug_window.check_label).c_str());
  gtk_box_pack_start(GTK_BOX(column), debug_check_, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(debug_window_), column);
  g_signal_connect(debug_window_, "delete-event", G_CALLBACK(on_debug_delete), nullptr);
  g_signal_connect(debug_check_, "toggled", G_CALLBACK(on_debug_toggled), nullptr);
  // The new check box starts unticked, and the recorded state must agree with it.
  debug_checked_ = false;
  // Below the main window, left edges aligned (a hint, as every position).
  int x = 20, y = 50;
  if (window_) gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  // With the main window at y = 50 and 480 high, this one goes to 50 + 480 + 40 = 570; without a
  // main window the defaults above stand.
  gtk_window_move(GTK_WINDOW(debug_window_), x, y + window.height + kGapBelowMain);
  debug_text_changed();
  gtk_widget_show_all(debug_window_);
}

void GtkBackend::debug_text_changed() {
  if (!debug_text_) return;
  std::string text = sjis_to_utf8(debug_window.text);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(debug_text_)), text.c_str(),
                           static_cast<int>(text.size()));
}

bool GtkBackend::debug_check_box() {
  // The widget may already show a tick that the recorded session has not yet handed over, so the
  // stored value answers here.
  if (session_clock_) return debug_check_ && debug_checked_;
  return debug_check_ && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(debug_check_));
}

// A recorded session hands the tick over at a pump, as it does every input.
void GtkBackend::debug_check_box_toggled() {
  // Off the session clock nothing needs passing on, since debug_check_box asks the widget itself.
  if (!session_clock_ || !debug_check_) return;
  InputAction tick;
  tick.kind = InputAction::Kind::DebugCheckBox;
  tick.down = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(debug_check_));
  hold_for_record(tick);
}

void GtkBackend::set_debug_check_box(bool checked) {
  // Stored even when no widget exists, though debug_check_box still answers false then.
  debug_checked_ = checked;
  if (debug_check_ && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(debug_check_)) != checked)
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(debug_check_), checked);
}

void GtkBackend::hide_debug_window() {
  // Destroying the toplevel takes the text view and check box with it, so all three pointers are
  // cleared together and a second call does nothing.
  if (debug_window_) gtk_widget_destroy(debug_window_);
  debug_window_ = debug_text_ = debug_check_ = nullptr;
}

// Closing it turns the tracing off; the engine sees debug_window_open() go false.
void GtkBackend::debug_window_closed_by_user() {
  debug_window.open = false;
  hide_debug_window();
}

}  // namespace platform

}  // namespace tavorin
