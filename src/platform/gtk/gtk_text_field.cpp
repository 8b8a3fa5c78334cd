// The text field as a GtkEntry lying over the picture.
#include <algorithm>

#include "platform/common/text_field_state.h"
#include "platform/common/window_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

// Placed in overlay coordinates (the menu bar above the picture counts) and scaled
// with the picture; the font is the Gothic face the engine maps "ＭＳ ゴシック" to.
void GtkBackend::show_text_field() {
  if (!overlay_ || !drawing_) return;
  text_field_ = gtk_entry_new();
  gtk_widget_set_halign(text_field_, GTK_ALIGN_START);
  gtk_widget_set_valign(text_field_, GTK_ALIGN_START);
  gtk_entry_set_width_chars(GTK_ENTRY(text_field_), 1);
  place_text_field();
  write_text_field();
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), text_field_);
  gtk_widget_show(text_field_);
  focus_text_field();
}

// Again whenever the picture moves or changes its scale; only what changed is set, so
// that placing it never asks for another layout of its own.
void GtkBackend::place_text_field() {
  Placement p = placement();
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(drawing_, overlay_,
                                   static_cast<int>(p.x + text_field.area.left * p.scale),
                                   static_cast<int>(p.y + text_field.area.top * p.scale), &x, &y);
  int width =
      std::max(1, static_cast<int>((text_field.area.right - text_field.area.left) * p.scale));
  int height =
      std::max(1, static_cast<int>((text_field.area.bottom - text_field.area.top) * p.scale));
  int font_px = std::max(1, static_cast<int>(text_field.font_height * p.scale));
  if (gtk_widget_get_margin_start(text_field_) != x) gtk_widget_set_margin_start(text_field_, x);
  if (gtk_widget_get_margin_top(text_field_) != y) gtk_widget_set_margin_top(text_field_, y);
  int old_width = 0, old_height = 0;
  gtk_widget_get_size_request(text_field_, &old_width, &old_height);
  if (old_width != width || old_height != height)
    gtk_widget_set_size_request(text_field_, width, height);
  if (text_field_font_px_ == font_px) return;
  text_field_font_px_ = font_px;
  GtkStyleContext* context = gtk_widget_get_style_context(text_field_);
  if (text_field_style_) gtk_style_context_remove_provider(context, text_field_style_);
  std::string css =
      "entry { font-family: IPAGothic, monospace; font-size: " + std::to_string(font_px) +
      "px; min-height: 0; padding: 0 2px; }";
  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(style),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  if (text_field_style_) g_object_unref(text_field_style_);
  text_field_style_ = GTK_STYLE_PROVIDER(style);  // the reference is kept for removing it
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
  if (text_field_style_) g_object_unref(text_field_style_);
  text_field_style_ = nullptr;
  text_field_font_px_ = 0;
  if (drawing_) gtk_widget_grab_focus(drawing_);
}

bool GtkBackend::text_field_has_focus() const {
  return text_field_ && gtk_widget_has_focus(text_field_);
}

}  // namespace platform

}  // namespace tavorin
