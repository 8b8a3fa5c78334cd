// The desktop's clipboard. GTK keeps the text and hands it to whoever asks, as the
// engine's waits pump GTK's events.
#include "platform/gtk/gtk_backend.h"

namespace tavorin {

namespace platform {

void GtkBackend::set_clipboard_text(const std::string& utf8) {
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8.c_str(),
                         static_cast<gint>(utf8.size()));
}

}  // namespace platform

}  // namespace tavorin
