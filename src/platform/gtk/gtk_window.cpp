// The main window: a drawing area that shows the WindowSurface, under the menu bar,
// at the window's scale.
#include <algorithm>
#include <cmath>

#include "platform/common/input_record.h"
#include "platform/common/installed_files.h"
#include "platform/common/message_state.h"
#include "platform/common/window_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/text_encoding.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace tavorin {

namespace platform {

namespace {

// How long update_window waits for a newly shown window to be mapped.
constexpr int kMapWaitMs = 300;
constexpr int kDrawWaitMs = 50;

// Every callback catches everything: an exception must never unwind through GTK.
template <typename F>
gboolean guarded(F&& body) {
  try {
    return body();
  } catch (...) {
    return TRUE;
  }
}

gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer) {
  return guarded([&]() -> gboolean {
    gtk().paint(cr);
    return TRUE;
  });
}

gboolean on_button(GtkWidget*, GdkEventButton* e, gpointer) {
  return guarded([&]() -> gboolean {
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE)
      return TRUE;  // no double clicks
    if (e->button != 1 && e->button != 3) return FALSE;
    gtk().pointer_at(e->x, e->y);
    deliver_button(e->button == 1 ? MouseButton::Left : MouseButton::Right,
                   e->type == GDK_BUTTON_PRESS);
    return TRUE;
  });
}

gboolean on_motion(GtkWidget*, GdkEventMotion* e, gpointer) {
  return guarded([&]() -> gboolean {
    gtk().pointer_at(e->x, e->y);
    return TRUE;
  });
}

gboolean on_scroll(GtkWidget*, GdkEventScroll* e, gpointer) {
  return guarded([&]() -> gboolean {
    gtk().scroll(e);
    return TRUE;
  });
}

gboolean on_key(GtkWidget*, GdkEventKey* e, gpointer) {
  return guarded([&]() -> gboolean {
    // Keys the engine takes are seen by nothing else (menu mnemonics, F10).
    return gtk().key_event(e, e->type == GDK_KEY_PRESS) ? TRUE : FALSE;
  });
}

gboolean on_focus(GtkWidget*, GdkEventFocus* e, gpointer) {
  return guarded([&]() -> gboolean {
    set_foreground(e->in != 0);
    return FALSE;
  });
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer) {
  return guarded([&]() -> gboolean {
    deliver_input(WM_CLOSE);  // the engine asks the quit question
    return TRUE;
  });
}

void on_picture_allocated(GtkWidget*, GdkRectangle*, gpointer) {
  try {
    gtk().picture_allocated();
  } catch (...) {
  }
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* e, gpointer) {
  return guarded([&]() -> gboolean {
    gtk().window_state(e);
    return FALSE;
  });
}

// The menu bar of the games was laid out for a compact system font: with the desktop's
// larger default the standard items no longer fit in one 640-pixel row.
void use_compact_menu_bar() {
  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      style, "menubar { font-size: 9pt; } menubar > menuitem { padding: 3px 6px; }", -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(style);
}

constexpr const char* kIconName = "org.tavorin.Tavorin";

// The icon set installed with the program, biggest last; the window manager picks the
// size it shows.
void use_program_icon(GtkWindow* window) {
  GList* icons = nullptr;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    std::string side = std::to_string(size);
    std::string file =
        installed_file("icons/hicolor/" + side + "x" + side + "/apps/" + kIconName + ".png");
    if (file.empty()) continue;
    if (GdkPixbuf* icon = gdk_pixbuf_new_from_file(file.c_str(), nullptr))
      icons = g_list_append(icons, icon);
  }
  if (icons) {
    gtk_window_set_default_icon_list(icons);
    gtk_window_set_icon_list(window, icons);
  } else {
    gtk_window_set_default_icon_name(kIconName);  // from the desktop's icon theme
  }
  g_list_free_full(icons, g_object_unref);
}

}  // namespace

bool GtkBackend::create_window(std::string& error) {
  use_compact_menu_bar();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) {
    error = "GTK could not make a window";
    return false;
  }
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  gtk_window_set_title(GTK_WINDOW(window_), sjis_to_utf8(window.title).c_str());
  use_program_icon(GTK_WINDOW(window_));
  gtk_window_move(GTK_WINDOW(window_), 20, 50);  // a hint; Wayland places windows itself
  overlay_ = gtk_overlay_new();
  column_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  drawing_ = gtk_drawing_area_new();
  gtk_widget_set_hexpand(drawing_, TRUE);
  gtk_widget_set_vexpand(drawing_, TRUE);
  gtk_widget_add_events(drawing_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                      GDK_SMOOTH_SCROLL_MASK);
  gtk_box_pack_end(GTK_BOX(column_), drawing_, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(overlay_), column_);
  gtk_container_add(GTK_CONTAINER(window_), overlay_);
  gtk_widget_show(drawing_);
  gtk_widget_show(column_);
  gtk_widget_show(overlay_);
  connect_signals();
  reset_picture();
  apply_window_size();
  rebuild_menu_bar();
  // Made now (unmapped), so showing it later is quick and its size is known at once.
  gtk_widget_realize(window_);
  start_gamepads();
  return true;
}

void GtkBackend::connect_signals() {
  g_signal_connect(drawing_, "draw", G_CALLBACK(on_draw), nullptr);
  g_signal_connect(drawing_, "button-press-event", G_CALLBACK(on_button), nullptr);
  g_signal_connect(drawing_, "button-release-event", G_CALLBACK(on_button), nullptr);
  g_signal_connect(drawing_, "motion-notify-event", G_CALLBACK(on_motion), nullptr);
  g_signal_connect(drawing_, "scroll-event", G_CALLBACK(on_scroll), nullptr);
  g_signal_connect(drawing_, "size-allocate", G_CALLBACK(on_picture_allocated), nullptr);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(on_key), nullptr);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(on_key), nullptr);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(on_focus), nullptr);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(on_focus), nullptr);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), nullptr);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), nullptr);
}

void GtkBackend::destroy_window() {
  stop_gamepads();
  clear_cursor_frames();
  hide_debug_window();
  hide_text_field();
  if (window_) gtk_widget_destroy(window_);
  window_ = overlay_ = column_ = drawing_ = menu_bar_ = nullptr;
  if (picture_) cairo_surface_destroy(picture_);
  picture_ = nullptr;
}

void GtkBackend::client_size_changed() {
  reset_picture();
  apply_window_size();
  rebuild_menu_bar();  // its rows follow the new width
  gtk_widget_queue_draw(drawing_);
}

void GtkBackend::scale_changed() {
  apply_window_size();
  rebuild_menu_bar();
  gtk_widget_queue_draw(drawing_);
}

int GtkBackend::device_scale() const {
  return window_ ? std::max(1, gtk_widget_get_scale_factor(window_)) : 1;
}

int GtkBackend::desktop_scale() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return 1;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  return monitor ? std::max(1, gdk_monitor_get_scale_factor(monitor)) : 1;
}

// The picture at a whole scale, in GTK's units: a desktop scale of 2 already doubles them.
GtkBackend::PictureSize GtkBackend::picture_size(int scale) const {
  double ds = device_scale();
  return {static_cast<int>(std::ceil(window.width * scale / ds)),
          static_cast<int>(std::ceil(window.height * scale / ds))};
}

// At a whole scale the window fits the picture and the player cannot resize it; fitted,
// the player sizes it freely, down to a quarter of the picture. A fitted window keeps
// the size it has; a new one starts at the picture's size at the desktop's scale.
void GtkBackend::apply_window_size() {
  if (!window_ || window.fullscreen) return;  // the window's size comes back with the window
  bool fit = window.scale == kScaleToFit;
  gtk_window_set_resizable(GTK_WINDOW(window_), fit);
  if (!fit) {
    fit_size_pending_ = false;
    PictureSize size = picture_size(window.scale);
    gtk_widget_set_size_request(drawing_, size.width, size.height);
    gtk_window_resize(GTK_WINDOW(window_), 1, 1);  // the natural size of picture and bar
    return;
  }
  if (gtk_widget_get_mapped(window_)) {
    set_fitted_minimum();
    return;
  }
  PictureSize start = picture_size(std::clamp(desktop_scale(), 1, 3));
  gtk_widget_set_size_request(drawing_, start.width, start.height);
  fit_size_pending_ = true;  // lowered to the minimum once the window has that size
}

void GtkBackend::set_fitted_minimum() {
  fit_size_pending_ = false;
  gtk_widget_set_size_request(drawing_, std::max(1, window.width / 4),
                              std::max(1, window.height / 4));
}

void GtkBackend::picture_allocated() {
  if (fit_size_pending_ && window.scale == kScaleToFit && !window.fullscreen &&
      gtk_widget_get_mapped(window_)) {
    int width = 0, height = 0;
    gtk_widget_get_size_request(drawing_, &width, &height);
    if (gtk_widget_get_allocated_width(drawing_) >= width &&
        gtk_widget_get_allocated_height(drawing_) >= height)
      set_fitted_minimum();
  }
  if (text_field_) place_text_field();
}

void GtkBackend::title_changed() {
  if (!window_) return;
  std::string title = sjis_to_utf8(window.title) + live_reload_note();
  gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
}

void GtkBackend::visibility_changed() {
  if (window.visible) {
    if (menu_dirty_) rebuild_menu_bar();
    gtk_widget_show(window_);
    draw_pending_ = true;
    if (window.fullscreen) apply_fullscreen();
  } else {
    gtk_widget_hide(window_);
  }
}

// Drawing happens in GTK's main loop; running it here paints what was presented, as
// UpdateWindow paints at once. Input that arrives meanwhile only enters the queue.
void GtkBackend::flush_display() {
  // A live reload's replay shows its end, not every picture on the way.
  if (!window_ || !gtk_widget_get_visible(window_) || live_replay_running()) return;
  for (int waited = 0; !gtk_widget_get_mapped(window_) && waited < kMapWaitMs; ++waited) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (!gtk_widget_get_mapped(window_)) pause_real_ms(1);
  }
  // The frame clock paints on its own beat: wait for the frame that shows the picture.
  for (int waited = 0; draw_pending_ && waited < kDrawWaitMs; ++waited) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (draw_pending_) pause_real_ms(1);
  }
}

void GtkBackend::minimize() { gtk_window_iconify(GTK_WINDOW(window_)); }

namespace {

// Without a window manager that knows full screen (a bare X server), the window covers
// the monitor by itself.
bool window_manager_does_fullscreen(GtkWidget* window) {
#ifdef GDK_WINDOWING_X11
  GdkScreen* screen = gtk_widget_get_screen(window);
  if (GDK_IS_X11_SCREEN(screen))
    return gdk_x11_screen_supports_net_wm_hint(
        screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
#endif
  (void)window;
  return true;
}

// A fitted window gets back the size it had; a window at a whole scale shrinks back to
// its picture and bar.
void cover_monitor(GtkWindow* window, bool cover, int windowed_width, int windowed_height) {
  gtk_window_set_decorated(window, !cover);
  gtk_window_set_resizable(window, cover || windowed_width > 0);
  if (cover) {
    GdkRectangle area{0, 0, 640, 480};
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    GdkMonitor* monitor = gdk_window ? gdk_display_get_monitor_at_window(display, gdk_window)
                                     : gdk_display_get_primary_monitor(display);
    if (monitor) gdk_monitor_get_geometry(monitor, &area);
    gtk_window_move(window, area.x, area.y);
    gtk_window_resize(window, area.width, area.height);
  } else {
    gtk_window_move(window, 20, 50);
    if (windowed_width > 0)
      gtk_window_resize(window, windowed_width, windowed_height);
    else
      gtk_window_resize(window, 1, 1);  // back to the natural size of the client area and bar
  }
}

}  // namespace

void GtkBackend::apply_fullscreen() {
  if (!window_manager_does_fullscreen(window_)) {
    if (window.fullscreen && window.scale == kScaleToFit && gtk_widget_get_mapped(window_))
      gtk_window_get_size(GTK_WINDOW(window_), &fitted_width_, &fitted_height_);
    bool fit = window.scale == kScaleToFit;
    cover_monitor(GTK_WINDOW(window_), window.fullscreen, fit ? std::max(fitted_width_, 1) : 0,
                  fit ? std::max(fitted_height_, 1) : 0);
  } else if (window.fullscreen)
    gtk_window_fullscreen(GTK_WINDOW(window_));
  else
    gtk_window_unfullscreen(GTK_WINDOW(window_));
}

void GtkBackend::fullscreen_changed() {
  apply_fullscreen();
  apply_window_size();
  rebuild_menu_bar();  // it moves between the column (window) and the overlay (full screen)
  gtk_widget_queue_draw(drawing_);
}

// An iconified full-screen window comes back in full screen.
void GtkBackend::window_state(const GdkEventWindowState* e) {
  bool restored = (e->changed_mask & GDK_WINDOW_STATE_ICONIFIED) &&
                  !(e->new_window_state & GDK_WINDOW_STATE_ICONIFIED);
  if (restored && window.fullscreen) apply_fullscreen();
}

void GtkBackend::reset_picture() {
  if (picture_) cairo_surface_destroy(picture_);
  picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, window.width, window.height);
  copy_to_picture({0, 0, window.width, window.height});
}

// WindowSurface rows are bottom-up BGR; cairo's are top-down 32-bit xRGB.
void GtkBackend::copy_to_picture(const Rect& area) {
  PixelView source = window_surface_as_it_is();
  if (!picture_ || !source.bits) return;
  cairo_surface_flush(picture_);
  uint8_t* data = cairo_image_surface_get_data(picture_);
  int stride = cairo_image_surface_get_stride(picture_);
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* src = source.row(y);
    auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = area.left; x < area.right; ++x)
      dst[x] = (uint32_t(src[x * 3 + 2]) << 16) | (uint32_t(src[x * 3 + 1]) << 8) | src[x * 3];
  }
  cairo_surface_mark_dirty(picture_);
}

void GtkBackend::present(const Rect& area) {
  copy_to_picture(area);
  if (!drawing_) return;
  draw_pending_ = gtk_widget_get_visible(window_);
  Placement p = placement();
  gtk_widget_queue_draw_area(drawing_, static_cast<int>(p.x + area.left * p.scale) - 1,
                             static_cast<int>(p.y + area.top * p.scale) - 1,
                             static_cast<int>((area.right - area.left) * p.scale) + 3,
                             static_cast<int>((area.bottom - area.top) * p.scale) + 3);
}

// In full screen and in a fitted window the picture is scaled with its aspect kept and
// centred; at a whole scale each pixel is that many screen pixels. The picture starts
// on a whole screen pixel, so that every pixel of a whole scale is as wide as the next.
GtkBackend::Placement GtkBackend::placement() const {
  Placement p;
  if (!drawing_) return p;
  double w = gtk_widget_get_allocated_width(drawing_),
         h = gtk_widget_get_allocated_height(drawing_);
  if (w <= 0 || h <= 0) return p;
  double ds = device_scale();
  if (window.fullscreen || window.scale == kScaleToFit)
    p.scale = std::min(w / window.width, h / window.height);
  else
    p.scale = window.scale / ds;
  p.x = std::floor((w - window.width * p.scale) / 2 * ds) / ds;
  p.y = std::floor((h - window.height * p.scale) / 2 * ds) / ds;
  double screen_pixels = p.scale * ds;
  p.sharp = std::abs(screen_pixels - std::round(screen_pixels)) < 1e-9;
  return p;
}

// Sharp at a whole number of screen pixels a pixel, smooth in between.
void GtkBackend::paint(cairo_t* cr) {
  draw_pending_ = false;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (!picture_) return;
  Placement p = placement();
  cairo_translate(cr, p.x, p.y);
  cairo_scale(cr, p.scale, p.scale);
  cairo_set_source_surface(cr, picture_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           p.sharp ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // no dark seam at the edges
  cairo_rectangle(cr, 0, 0, window.width, window.height);
  cairo_fill(cr);
}

// Pointer positions are client pixels of the logical screen, whatever the scale: the
// pixel whose square holds the pointer (left of or above the picture is negative).
void GtkBackend::pointer_at(double widget_x, double widget_y) {
  Placement p = placement();
  deliver_pointer_motion(static_cast<int>(std::floor((widget_x - p.x) / p.scale)),
                         static_cast<int>(std::floor((widget_y - p.y) / p.scale)));
}

void GtkBackend::scroll(const GdkEventScroll* e) {
  if (e->direction == GDK_SCROLL_UP) return deliver_wheel(120);
  if (e->direction == GDK_SCROLL_DOWN) return deliver_wheel(-120);
  if (e->direction != GDK_SCROLL_SMOOTH) return;
  // Smooth deltas add up to whole notches (one notch = 1.0, negative = away).
  scroll_total_ -= e->delta_y;
  for (; scroll_total_ >= 1; scroll_total_ -= 1) deliver_wheel(120);
  for (; scroll_total_ <= -1; scroll_total_ += 1) deliver_wheel(-120);
}

void GtkBackend::warp_pointer(int x, int y) {
  if (!drawing_ || !gtk_widget_get_realized(drawing_)) return;
  GdkWindow* gdk_window = gtk_widget_get_window(drawing_);
  int origin_x, origin_y;
  gdk_window_get_origin(gdk_window, &origin_x, &origin_y);
  Placement p = placement();
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(gdk_window));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return;
  // Only X11 moves the real pointer; elsewhere the logical one has moved already.
  // The first whole unit inside the pixel's square, which pointer_at maps back to it.
  auto inside = [](double start) { return static_cast<int>(std::ceil(start - 1e-9)); };
  gdk_device_warp(pointer, gdk_window_get_screen(gdk_window), origin_x + inside(p.x + x * p.scale),
                  origin_y + inside(p.y + y * p.scale));
}

GtkWindow* GtkBackend::dialog_parent() const {
  return window_ && gtk_widget_get_visible(window_) ? GTK_WINDOW(window_) : nullptr;
}

}  // namespace platform

}  // namespace tavorin
