// The native menu bar, rebuilt from the menu model whenever the model changes.
#include "platform/common/menu_model.h"
#include "platform/common/window_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

void on_activate(GtkMenuItem*, gpointer command) {
  try {
    post_message(WM_COMMAND, static_cast<uintptr_t>(GPOINTER_TO_INT(command)));
    // GTK has toggled the check mark itself; the model decides, so show the model again.
    gtk().menu_changed();
  } catch (...) {
  }
}

void fill(GtkWidget* shell, MenuHandle menu, bool in_bar, int depth) {
  const auto* items = menu_items(menu);
  if (!items || depth > 16) return;
  for (const MenuItem& item : *items) {
    std::string label = sjis_to_utf8(item.text);
    GtkWidget* widget;
    if (item.popup) {
      widget = gtk_menu_item_new_with_label(label.c_str());
      GtkWidget* submenu = gtk_menu_new();
      fill(submenu, item.popup, false, depth + 1);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
    } else if (in_bar) {
      widget = gtk_menu_item_new_with_label(label.c_str());  // a command straight on the bar
    } else {
      widget = gtk_check_menu_item_new_with_label(label.c_str());
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.checked);
    }
    if (!item.popup) g_signal_connect(widget, "activate", G_CALLBACK(on_activate), GINT_TO_POINTER(item.command));
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), widget);
  }
}

}  // namespace

// In a window the bar sits above the picture; in full screen it lies over the top of
// the picture, so showing and hiding it never moves the picture.
void GtkBackend::rebuild_menu_bar() {
  menu_dirty_ = false;
  if (!window_) return;
  if (menu_bar_) gtk_widget_destroy(menu_bar_);
  menu_bar_ = nullptr;
  MenuHandle bar = window_menu();
  if (!bar) return;
  menu_bar_ = gtk_menu_bar_new();
  fill(menu_bar_, bar, true, 0);
  if (window.fullscreen) {
    gtk_widget_set_valign(menu_bar_, GTK_ALIGN_START);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), menu_bar_);
  } else {
    gtk_box_pack_start(GTK_BOX(column_), menu_bar_, FALSE, FALSE, 0);
  }
  gtk_widget_show_all(menu_bar_);
  if (!menu_bar_visible()) gtk_widget_hide(menu_bar_);
}

}  // namespace platform
