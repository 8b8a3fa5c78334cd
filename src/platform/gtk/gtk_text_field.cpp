// The text field as a GtkEntry lying over the picture.
#include <algorithm>

#include "platform/common/text_field_state.h"
#include "platform/common/window_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

// Placed in overlay coordinates (the menu bar above the picture counts) and scaled
// with the picture in full screen; the font is the Gothic face the engine maps
// "ＭＳ ゴシック" to.
void GtkBackend::show_text_field() {
  if (!overlay_ || !drawing_) return;
  Placement p = placement();
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(drawing_, overlay_,
                                   static_cast<int>(p.x + text_field.area.left * p.scale),
                                   static_cast<int>(p.y + text_field.area.top * p.scale), &x, &y);
  text_field_ = gtk_entry_new();
  gtk_widget_set_halign(text_field_, GTK_ALIGN_START);
  gtk_widget_set_valign(text_field_, GTK_ALIGN_START);
  gtk_widget_set_margin_start(text_field_, x);
  gtk_widget_set_margin_top(text_field_, y);
  int width = static_cast<int>((text_field.area.right - text_field.area.left) * p.scale);
  int height = static_cast<int>((text_field.area.bottom - text_field.area.top) * p.scale);
  gtk_widget_set_size_request(text_field_, std::max(width, 1), std::max(height, 1));
  gtk_entry_set_width_chars(GTK_ENTRY(text_field_), 1);
  std::string css =
      "entry { font-family: IPAGothic, monospace; font-size: " +
      std::to_string(std::max(1, static_cast<int>(text_field.font_height * p.scale))) +
      "px; min-height: 0; padding: 0 2px; }";
  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(text_field_),
                                 GTK_STYLE_PROVIDER(style),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(style);
  write_text_field();
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), text_field_);
  gtk_widget_show(text_field_);
  focus_text_field();
}

std::string GtkBackend::read_text_field() {
  if (!text_field_) return text_field.text;
  std::string sjis;
  utf8_to_sjis(gtk_entry_get_text(GTK_ENTRY(text_field_)),
               sjis);  // characters without a form become '?'
  return sjis;
}

void GtkBackend::write_text_field() {
  if (text_field_)
    gtk_entry_set_text(GTK_ENTRY(text_field_), sjis_to_utf8(text_field.text).c_str());
}

// Focused with the caret after the text and nothing selected, so typing adds to it.
void GtkBackend::focus_text_field() {
  if (!text_field_) return;
  gtk_widget_grab_focus(text_field_);
  gtk_editable_set_position(GTK_EDITABLE(text_field_), -1);
}

void GtkBackend::hide_text_field() {
  if (text_field_) gtk_widget_destroy(text_field_);
  text_field_ = nullptr;
  if (drawing_) gtk_widget_grab_focus(drawing_);
}

bool GtkBackend::text_field_has_focus() const {
  return text_field_ && gtk_widget_has_focus(text_field_);
}

}  // namespace platform

}  // namespace tavorin
