// The mouse cursor over the picture: the standard arrow, or pictures (cycled when
// animated).
#include "platform/gtk/gtk_backend.h"

namespace tavorin {

namespace platform {

namespace {

// Turns the engine's ARGB pictures into GDK cursors and shows them over the drawing area, one
// after another when there are several. set_cursor drops the old frames, builds the new ones and
// leaves the showing to next_cursor_frame, which arms a one-shot timer that calls it again.
// Frames, durations, index and timer id are shared state of the backend and are reset together.
gboolean on_cursor_timer(gpointer) {
  try {
    gtk().next_cursor_frame();
  } catch (...) {
  }
  return G_SOURCE_REMOVE;  // next_cursor_frame arms the timer for the next frame
}

void free_pixels(guchar* pixels, gpointer) { g_free(pixels); }

GdkCursor* cursor_from(GdkDisplay* display, const CursorFrame& frame, int hotspot_x,
                       int hotspot_y) {
  if (frame.width <= 0 || frame.height <= 0 || !frame.argb) return nullptr;
  size_t count = static_cast<size_t>(frame.width) * frame.height;
  auto* rgba = static_cast<guchar*>(g_malloc(count * 4));
  for (size_t i = 0; i < count; ++i) {
    uint32_t p = frame.argb[i];
    // GdkPixbuf wants the bytes in the order R, G, B, A: 0x80FF2010 becomes FF 20 10 80.
    rgba[i * 4 + 0] = static_cast<guchar>(p >> 16);
    rgba[i * 4 + 1] = static_cast<guchar>(p >> 8);
    rgba[i * 4 + 2] = static_cast<guchar>(p);
    rgba[i * 4 + 3] = static_cast<guchar>(p >> 24);
  }
  // The pixbuf uses the buffer without copying it, so free_pixels releases it with the pixbuf's
  // last reference.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgba, GDK_COLORSPACE_RGB, TRUE, 8, frame.width,
                                               frame.height, frame.width * 4, free_pixels, nullptr);
  GdkCursor* cursor = gdk_cursor_new_from_pixbuf(display, pixbuf, hotspot_x, hotspot_y);
  g_object_unref(pixbuf);
  return cursor;
}

}  // namespace

void GtkBackend::clear_cursor_frames() {
  // A timer left running would step the next set of frames too.
  if (cursor_timer_) g_source_remove(cursor_timer_);
  cursor_timer_ = 0;
  for (GdkCursor* c : cursor_frames_) g_object_unref(c);
  cursor_frames_.clear();
  cursor_durations_.clear();
  cursor_frame_ = 0;
}

void GtkBackend::set_cursor(const CursorFrame* frames, int frame_count, int hotspot_x,
                            int hotspot_y) {
  clear_cursor_frames();
  if (!drawing_) return;
  // Realizing creates the GdkWindow that the cursor is set on, even before the widget is shown.
  gtk_widget_realize(drawing_);
  GdkWindow* gdk_window = gtk_widget_get_window(drawing_);
  GdkDisplay* display = gdk_window_get_display(gdk_window);
  for (int i = 0; i < frame_count; ++i)
    if (GdkCursor* cursor = cursor_from(display, frames[i], hotspot_x, hotspot_y)) {
      cursor_frames_.push_back(cursor);
      cursor_durations_.push_back(frames[i].duration_ms);
    }
  if (cursor_frames_.empty()) {  // the standard arrow (also for pictures that made no cursor)
    gdk_window_set_cursor(gdk_window, nullptr);
    return;
  }
  // Starting at the last frame makes the step wrap to the first: with 3 frames, (2 + 1) % 3 = 0.
  cursor_frame_ = cursor_frames_.size() - 1;
  next_cursor_frame();
}

void GtkBackend::next_cursor_frame() {
  // The timer that led here ends when its callback returns, so its id must not be removed later.
  cursor_timer_ = 0;
  if (cursor_frames_.empty() || !drawing_) return;
  cursor_frame_ = (cursor_frame_ + 1) % cursor_frames_.size();
  gdk_window_set_cursor(gtk_widget_get_window(drawing_), cursor_frames_[cursor_frame_]);
  int duration = cursor_durations_[cursor_frame_];
  // A single picture, or a frame without a positive duration, stays up with no timer.
  if (cursor_frames_.size() > 1 && duration > 0)
    cursor_timer_ = g_timeout_add(static_cast<guint>(duration), on_cursor_timer, nullptr);
}

}  // namespace platform

}  // namespace tavorin
