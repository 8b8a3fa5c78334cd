// The native menu bar, rebuilt from the menu model whenever the model changes.
#include <algorithm>

#include "platform/common/menu_model.h"
#include "platform/common/message_state.h"
#include "platform/common/window_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

namespace tavorin {

namespace platform {

namespace {

void on_activate(GtkMenuItem*, gpointer command) {
  try {
    deliver_input(WM_COMMAND, static_cast<uintptr_t>(GPOINTER_TO_INT(command)));
    // GTK has toggled the check mark itself; the model decides, so show the model again.
    gtk().mark_menu_stale();
  } catch (...) {
  }
}

// GTK's menu bar takes a quick click as opening the bar, and runs an item only when the
// button comes up half a second or more after the press; a command that sits on the bar
// runs on the release of the click that lit it, as a Windows menu bar does.
gboolean on_bar_command_release(GtkWidget* item, GdkEventButton* e, gpointer) {
  auto* bar = GTK_MENU_SHELL(gtk_widget_get_parent(item));
  GtkAllocation area;
  gtk_widget_get_allocation(item, &area);
  bool inside = e->x >= 0 && e->y >= 0 && e->x < area.width && e->y < area.height;
  if (!inside || gtk_menu_shell_get_selected_item(bar) != item) return FALSE;
  gtk_menu_shell_activate_item(bar, item, TRUE);  // closes the bar, then "activate"
  return TRUE;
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
      g_signal_connect(widget, "button-release-event", G_CALLBACK(on_bar_command_release), nullptr);
    } else {
      widget = gtk_check_menu_item_new_with_label(label.c_str());
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.checked);
    }
    if (!item.popup)
      g_signal_connect(widget, "activate", G_CALLBACK(on_activate), GINT_TO_POINTER(item.command));
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), widget);
  }
}

// The top-level items, each a widget of its own (floating references taken over).
std::vector<GtkWidget*> top_level_items(MenuHandle bar) {
  GtkWidget* holder = gtk_menu_bar_new();
  g_object_ref_sink(holder);
  fill(holder, bar, true, 0);
  GList* children = gtk_container_get_children(GTK_CONTAINER(holder));
  std::vector<GtkWidget*> items;
  for (GList* c = children; c; c = c->next) {
    auto* item = GTK_WIDGET(c->data);
    g_object_ref(item);
    gtk_container_remove(GTK_CONTAINER(holder), item);
    items.push_back(item);
  }
  g_list_free(children);
  g_object_unref(holder);
  return items;
}

// What the items of a menu shell say, as "label{item;item;popup{…}}" with the items of a
// popup in braces.
std::string labels_of(GtkWidget* shell) {
  std::string out;
  GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList* c = children; c; c = c->next) {
    if (!out.empty()) out += ';';
    auto* item = GTK_MENU_ITEM(c->data);
    if (const char* label = gtk_menu_item_get_label(item)) out += label;
    if (GtkWidget* submenu = gtk_menu_item_get_submenu(item)) out += "{" + labels_of(submenu) + "}";
  }
  g_list_free(children);
  return out;
}

}  // namespace

// The trace says what the bar shows whenever its texts change (not its check marks).
void GtkBackend::trace_menu_bar_texts() {
  if (!trace_enabled()) return;
  std::string texts;
  if (menu_bar_) {
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menu_bar_));
    for (GList* r = rows; r; r = r->next) {
      if (!texts.empty()) texts += ';';
      texts += labels_of(GTK_WIDGET(r->data));
    }
    g_list_free(rows);
  }
  if (texts == traced_menu_texts_) return;
  traced_menu_texts_ = texts;
  TraceEvent("menu_bar").utf8("items", texts);
}

// A bar wider than the window wraps into more rows, as the Windows menu bar does, so
// the window never grows wider than its client area. In a window the rows sit above
// the picture; in full screen they lie over its top, so showing and hiding them never
// moves the picture.
void GtkBackend::rebuild_menu_bar() {
  menu_dirty_ = false;
  if (!window_) return;
  if (menu_bar_) gtk_widget_destroy(menu_bar_);
  menu_bar_ = nullptr;
  MenuHandle bar = window_menu();
  if (!bar) return trace_menu_bar_texts();
  menu_bar_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  if (window.fullscreen) {
    // A menu bar draws no background of its own: in a window it shows the window's, over
    // the picture it must draw that itself.
    gtk_style_context_add_class(gtk_widget_get_style_context(menu_bar_),
                                GTK_STYLE_CLASS_BACKGROUND);
    gtk_widget_set_valign(menu_bar_, GTK_ALIGN_START);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), menu_bar_);
  } else {
    gtk_box_pack_start(GTK_BOX(column_), menu_bar_, FALSE, FALSE, 0);
  }
  int limit = window.fullscreen ? std::max(window.width, gtk_widget_get_allocated_width(overlay_))
              : window.scale == kScaleToFit ? window.width
                                            : picture_size(window.scale).width;
  GtkWidget* row = nullptr;
  for (GtkWidget* item : top_level_items(bar)) {
    // Measured in place and shown: the bar's style gives its items their padding, and
    // hidden widgets measure nothing.
    gtk_widget_show_all(item);
    if (row) {
      gtk_menu_shell_append(GTK_MENU_SHELL(row), item);
      int natural = 0;
      gtk_widget_get_preferred_width(row, nullptr, &natural);
      if (natural <= limit) {
        g_object_unref(item);
        continue;
      }
      gtk_container_remove(GTK_CONTAINER(row), item);
    }
    row = gtk_menu_bar_new();
    gtk_widget_show(row);
    gtk_box_pack_start(GTK_BOX(menu_bar_), row, FALSE, FALSE, 0);
    gtk_menu_shell_append(GTK_MENU_SHELL(row), item);
    g_object_unref(item);
  }
  gtk_widget_show_all(menu_bar_);
  if (!menu_bar_visible()) gtk_widget_hide(menu_bar_);
  trace_menu_bar_texts();
}

}  // namespace platform

}  // namespace tavorin
