// Message boxes and the small modal dialogs, as native GTK dialogs.
#include <algorithm>

#include "platform/common/message_state.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/language.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// Builds modal GTK dialogs from Shift-JIS texts, runs them and turns GTK's response codes into the
// caller's answer. The public methods hand a new dialog to a DialogGuard, which owns it from then
// on and destroys it on return or on an exception. Four of them wait in gtk_dialog_run;
// slider_dialog turns the main loop itself, since it reports moves while the dialog is still open.
// A timer in the guard lets a stop signal end the wait in both cases.
constexpr guint kStopSignalCheckMs = 100;

// Runs from the main loop about ten times a second, also while gtk_dialog_run waits. It goes on
// after it has responded: input_text_dialog may run the same dialog again, and the guard's
// destructor removes this source by its id, which must still exist then.
gboolean close_on_stop_signal(gpointer dialog) {
  if (stop_signal_noted()) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_CONTINUE;
}

// Destroys the dialog however its function is left (a live callback may end the run).
// While it is open, a stop signal closes it as its close button would, so that the
// engine's next message pump can end the run.
struct DialogGuard {
  // Takes over `dialog`, so no other code may destroy it. The timer's id is kept because the
  // destructor needs it to stop the checks.
  explicit DialogGuard(GtkWidget* dialog)
      : dialog(dialog),
        stop_check(g_timeout_add(kStopSignalCheckMs, close_on_stop_signal, dialog)) {
    gtk().dialog_opened(dialog);
  }
  ~DialogGuard() {
    gtk().dialog_closed(dialog);
    // The timer holds a bare pointer to the dialog, so it has to go before the widget does.
    g_source_remove(stop_check);
    gtk_widget_destroy(dialog);
  }
  // A copy would remove the timer and destroy the dialog a second time.
  DialogGuard(const DialogGuard&) = delete;
  DialogGuard& operator=(const DialogGuard&) = delete;
  GtkWidget* dialog;
  guint stop_check;
};

GtkMessageType message_type(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Error:
      return GTK_MESSAGE_ERROR;
    case BoxIcon::Question:
      return GTK_MESSAGE_QUESTION;
    case BoxIcon::Information:
      return GTK_MESSAGE_INFO;
    case BoxIcon::Warning:
      return GTK_MESSAGE_WARNING;
    case BoxIcon::None:
      break;
  }
  return GTK_MESSAGE_OTHER;
}

// Null means no icon, and show_icon then leaves the box without an image. The other results are
// icon theme names, so the picture follows the desktop's theme.
const char* icon_name(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Error:
      return "dialog-error";
    case BoxIcon::Question:
      return "dialog-question";
    case BoxIcon::Information:
      return "dialog-information";
    case BoxIcon::Warning:
      return "dialog-warning";
    case BoxIcon::None:
      break;
  }
  return nullptr;
}

// GTK 3 message dialogs no longer show their type's icon by themselves.
void show_icon(GtkWidget* box, BoxIcon icon) {
  const char* name = icon_name(icon);
  if (!name) return;
  // gtk_message_dialog_set_image still works in GTK 3 but is marked deprecated; the two macros
  // silence that warning for these lines alone.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), image);
  // gtk_dialog_run shows the dialog itself, not the widgets put into it, so an image left hidden
  // here would stay invisible.
  gtk_widget_show(image);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// The buttons carry the texts of a Japanese system, or those of the player's language.
void add_box_buttons(GtkWidget* box, BoxButtons buttons) {
  GtkDialog* dialog = GTK_DIALOG(box);
  // box_answer translates these response codes back, so a new set of buttons needs a case here and
  // a choice there for the close button.
  switch (buttons) {
    case BoxButtons::Ok:
      gtk_dialog_add_button(dialog, "OK", GTK_RESPONSE_OK);
      gtk_dialog_set_default_response(dialog, GTK_RESPONSE_OK);
      break;
    case BoxButtons::OkCancel:
      gtk_dialog_add_button(dialog, "OK", GTK_RESPONSE_OK);
      gtk_dialog_add_button(dialog, own_text_utf8("キャンセル").c_str(), GTK_RESPONSE_CANCEL);
      gtk_dialog_set_default_response(dialog, GTK_RESPONSE_OK);
      break;
    // GTK takes the underscore in a button's text as the mark of its mnemonic, so with these texts
    // Alt+Y answers Yes and Alt+N answers No.
    case BoxButtons::YesNo:
      gtk_dialog_add_button(dialog, own_text_utf8("はい(_Y)").c_str(), GTK_RESPONSE_YES);
      gtk_dialog_add_button(dialog, own_text_utf8("いいえ(_N)").c_str(), GTK_RESPONSE_NO);
      gtk_dialog_set_default_response(dialog, GTK_RESPONSE_YES);
      break;
  }
}

// Closing a box with its close button answers as Esc does on Windows: No or Cancel
// where the box has it, else OK.
BoxAnswer box_answer(int response, BoxButtons buttons) {
  switch (response) {
    case GTK_RESPONSE_YES:
      return BoxAnswer::Yes;
    case GTK_RESPONSE_NO:
      return BoxAnswer::No;
    case GTK_RESPONSE_OK:
      return BoxAnswer::Ok;
    case GTK_RESPONSE_CANCEL:
      return BoxAnswer::Cancel;
  }
  // GTK_RESPONSE_DELETE_EVENT belongs to no button and ends up here. close_on_stop_signal sends it
  // too, so the caller cannot tell a stop signal from a closed box by the answer.
  return buttons == BoxButtons::YesNo      ? BoxAnswer::No
         : buttons == BoxButtons::OkCancel ? BoxAnswer::Cancel
                                           : BoxAnswer::Ok;
}

// A script's size in points, at 96 pixels to the inch; -1 (the natural size) for none.
int points_to_pixels(int points) {
  if (points <= 0) return -1;
  // An inch has 72 points: 9 points give 9 * 96 / 72 = 12 pixels, and 10 give 13 with the fraction
  // dropped. The product is a long long because a large size would overflow an int; the result
  // stops at 32768.
  return static_cast<int>(std::min<long long>(points * 96LL / 72, 1 << 15));
}

// The caller owns the result and puts it under a DialogGuard before doing anything else. The
// player cannot resize the dialog, so its size follows its contents and any size request made for
// it.
GtkWidget* new_dialog(GtkWindow* parent, const std::string& sjis_title) {
  GtkWidget* dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(dialog), sjis_to_utf8(sjis_title).c_str());
  if (parent) gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog),
                          parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  return dialog;
}

// The area belongs to the dialog: callers pack widgets into it but must not unref or destroy it.
GtkWidget* content(GtkWidget* dialog) {
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(area), 8);
  gtk_box_set_spacing(GTK_BOX(area), 6);
  return area;
}

// Callers test for GTK_RESPONSE_OK alone, so Cancel and the close button come out the same.
void add_ok_cancel(GtkWidget* dialog) {
  gtk_dialog_add_button(GTK_DIALOG(dialog), own_text_utf8("キャンセル").c_str(),
                        GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
}

// Cuts at a character boundary so the text keeps at most `max_bytes`.
std::string limited(const std::string& sjis, int max_bytes) {
  // A negative limit means no limit.
  if (max_bytes < 0 || static_cast<int>(sjis.size()) <= max_bytes) return sjis;
  size_t end = 0;
  while (end < sjis.size()) {
    // A two-byte character that would fit only by half is left out whole. Three of them take 6
    // bytes; with max_bytes 5, `end` goes to 2, then 4, and stops because 6 is over the limit. A
    // plain cut at 5 would leave a lone lead byte.
    size_t width = is_sjis_lead(static_cast<unsigned char>(sjis[end])) ? 2 : 1;
    if (end + width > static_cast<size_t>(max_bytes)) break;
    end += width;
  }
  return sjis.substr(0, end);
}

// Lives on the stack of slider_dialog and reaches the two handlers as their user data. `pending`
// holds slider index and new value, in the order of the moves. The handlers run inside that
// function's own main loop turns, so no lock is needed.
struct SliderChanges {
  std::vector<std::pair<int, int>> pending;
  bool closed = false;
};

// Growing the vector can throw, and an exception must not unwind through the GTK C code that calls
// this; a move that cannot be stored is dropped.
void on_slider_moved(GtkRange* range, gpointer data) {
  try {
    auto* changes = static_cast<SliderChanges*>(data);
    int index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(range), "tavorin-index"));
    changes->pending.push_back({index, static_cast<int>(gtk_range_get_value(range))});
  } catch (...) {
  }
}

void on_slider_dialog_response(GtkDialog*, int, gpointer data) {
  static_cast<SliderChanges*>(data)->closed = true;
}

}  // namespace

BoxAnswer GtkBackend::message_box(const std::string& title, const std::string& text,
                                  BoxButtons buttons, BoxIcon icon) {
  // The box starts without buttons so that add_box_buttons alone decides them. The text goes in
  // through "%s": used as the format itself, a percent sign in a message would be read as a
  // conversion.
  GtkWidget* box = gtk_message_dialog_new(dialog_parent(), GTK_DIALOG_MODAL, message_type(icon),
                                          GTK_BUTTONS_NONE, "%s", sjis_to_utf8(text).c_str());
  DialogGuard guard{box};
  gtk_window_set_title(GTK_WINDOW(box), sjis_to_utf8(title).c_str());
  gtk_window_set_position(GTK_WINDOW(box),
                          dialog_parent() ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  show_icon(box, icon);
  add_box_buttons(box, buttons);
  BoxAnswer answer = box_answer(gtk_dialog_run(GTK_DIALOG(box)), buttons);
  return answer;
}

// A text that has no Shift-JIS form is refused with a box, and the dialog stays open.
std::optional<std::string> GtkBackend::input_text_dialog(const std::string& title,
                                                         const std::string& prompt,
                                                         const std::string& initial, int max_bytes,
                                                         const InputDialogSize& size) {
  GtkWidget* dialog = new_dialog(dialog_parent(), title);
  DialogGuard guard{dialog};
  GtkWidget* area = content(dialog);
  if (!prompt.empty())
    gtk_box_pack_start(GTK_BOX(area), gtk_label_new(sjis_to_utf8(prompt).c_str()), FALSE, FALSE, 0);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), sjis_to_utf8(initial).c_str());
  // Enter in the field then triggers the default response, which add_ok_cancel sets to OK.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 0);
  add_ok_cancel(dialog);
  // The sizes the script gives, as the smallest the dialog and its field may be.
  gtk_widget_set_size_request(dialog, points_to_pixels(size.dialog_width),
                              points_to_pixels(size.dialog_height));
  gtk_widget_set_size_request(entry, points_to_pixels(size.field_width),
                              points_to_pixels(size.field_height));
  gtk_widget_show_all(dialog);
  // Stays without a value when the dialog is cancelled or closed. OK on an empty field is a
  // different answer: an empty string.
  std::optional<std::string> result;
  // Another round runs the same dialog with the player's text still in the entry, so a refused
  // text can be corrected rather than typed again.
  for (;;) {
    if (gtk_dialog_run(GTK_DIALOG(dialog)) != GTK_RESPONSE_OK) break;
    std::string text;
    if (utf8_to_sjis(gtk_entry_get_text(GTK_ENTRY(entry)), text)) {
      // The limit counts Shift-JIS bytes, so the cut comes after the conversion: two kana fit a
      // limit of 4, though they take 6 bytes in UTF-8.
      result = limited(text, max_bytes);
      break;
    }
    platform::message_box(title, own_text("使用できない文字が含まれています。"), BoxButtons::Ok,
                          BoxIcon::Warning);
  }
  return result;
}

// The moves are collected by the GTK callback and handed to on_change from this loop,
// outside any GTK frame.
std::vector<int> GtkBackend::slider_dialog(const std::string& title, std::vector<Slider> sliders,
                                           const std::function<void(int, int)>& on_change) {
  GtkWidget* dialog = new_dialog(dialog_parent(), title);
  DialogGuard guard{dialog};
  SliderChanges changes;
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  std::vector<GtkWidget*> scales;
  for (size_t i = 0; i < sliders.size(); ++i) {
    const Slider& s = sliders[i];
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    // The ends may come in either order, but std::clamp and the GTK scale both need the lower one
    // first.
    double low = std::min(s.min, s.max), high = std::max(s.min, s.max);
    // GTK does not accept a range with equal ends, so 5 to 5 is built as 5 to 6; the starting
    // value is still clamped to 5.
    GtkWidget* scale =
        gtk_scale_new_with_range(s.vertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL,
                                 low, high == low ? low + 1 : high, 1);
    // Set before the handler is connected, so the starting value is not reported as a move.
    gtk_range_set_value(GTK_RANGE(scale), std::clamp<double>(s.value, low, high));
    gtk_widget_set_sensitive(scale, s.enabled);
    gtk_widget_set_size_request(scale, s.vertical ? -1 : 240, s.vertical ? 160 : -1);
    // Tells on_slider_moved which entry of `sliders` its widget stands for. Index 0 is stored as a
    // null pointer and reads back as 0.
    g_object_set_data(G_OBJECT(scale), "tavorin-index", GINT_TO_POINTER(static_cast<int>(i)));
    g_signal_connect(scale, "value-changed", G_CALLBACK(on_slider_moved), &changes);
    gtk_box_pack_start(GTK_BOX(column), gtk_label_new(sjis_to_utf8(s.label).c_str()), FALSE, FALSE,
                       0);
    gtk_box_pack_start(GTK_BOX(column), scale, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), column, TRUE, TRUE, 0);
    scales.push_back(scale);
  }
  gtk_box_pack_start(GTK_BOX(content(dialog)), row, TRUE, TRUE, 0);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
  g_signal_connect(dialog, "response", G_CALLBACK(on_slider_dialog_response), &changes);
  gtk_widget_show_all(dialog);
  while (!changes.closed) {
    g_main_context_iteration(nullptr, TRUE);
    // The batch is taken out before it is walked: if on_change lets GTK run, new moves go to
    // `pending` and not into the vector this loop is reading.
    auto moves = std::move(changes.pending);
    changes.pending.clear();
    for (auto [index, value] : moves) {
      sliders[static_cast<size_t>(index)].value = value;
      if (on_change) on_change(index, value);
    }
  }
  // There is no way to cancel, so the values come back after any response. A slider that was not
  // moved gives the value it came with.
  std::vector<int> values;
  for (const auto& s : sliders) values.push_back(s.value);
  return values;
}

namespace {

// The numbers must match the order of the types given to gtk_list_store_new.
enum ListColumn { kPictureColumn, kTextColumn };

// The lines of a list dialog with their pictures: a line without one (or whose file
// cannot be read) gets a transparent picture of the size of the others, so the texts
// stay in one column.
GtkListStore* list_lines(const std::vector<std::string>& items,
                         const std::vector<std::string>& pictures) {
  // Has one slot for each line. Pictures beyond the last item are ignored, and items beyond the
  // last picture keep a null slot.
  std::vector<GdkPixbuf*> loaded(items.size(), nullptr);
  int width = 0, height = 0;
  for (size_t i = 0; i < items.size() && i < pictures.size(); ++i) {
    if (pictures[i].empty()) continue;
    loaded[i] = gdk_pixbuf_new_from_file(pictures[i].c_str(), nullptr);
    if (!loaded[i]) continue;
    // Width and height grow separately: pictures of 32x16 and 16x24 make the blank one 32x24.
    width = std::max(width, gdk_pixbuf_get_width(loaded[i]));
    height = std::max(height, gdk_pixbuf_get_height(loaded[i]));
  }
  // Stays null if no picture could be loaded; there is then no column width to keep.
  GdkPixbuf* blank = nullptr;
  if (width > 0 && (blank = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height)))
    gdk_pixbuf_fill(blank, 0);
  GtkListStore* lines = gtk_list_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING);
  for (size_t i = 0; i < items.size(); ++i) {
    GtkTreeIter line;
    gtk_list_store_append(lines, &line);
    // The store takes its own reference to the picture and copies the text, so the references held
    // here are dropped afterwards. The -1 ends the list of columns.
    gtk_list_store_set(lines, &line, kPictureColumn, loaded[i] ? loaded[i] : blank, kTextColumn,
                       sjis_to_utf8(items[i]).c_str(), -1);
    if (loaded[i]) g_object_unref(loaded[i]);
  }
  if (blank) g_object_unref(blank);
  return lines;
}

}  // namespace

std::optional<int> GtkBackend::list_dialog(const std::string& title,
                                           const std::vector<std::string>& items, int selected,
                                           const std::vector<std::string>& pictures) {
  GtkWidget* dialog = new_dialog(dialog_parent(), title);
  DialogGuard guard{dialog};
  GtkListStore* lines = list_lines(items, pictures);
  GtkWidget* combo = gtk_combo_box_new_with_model(GTK_TREE_MODEL(lines));
  // The combo box holds its own reference; giving up this one lets the store go when the combo box
  // does.
  g_object_unref(lines);
  if (!pictures.empty()) {
    GtkCellRenderer* picture = gtk_cell_renderer_pixbuf_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), picture, FALSE);
    gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(combo), picture, "pixbuf", kPictureColumn);
  }
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  if (!pictures.empty()) gtk_cell_renderer_set_padding(text, 8, 0);
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), text, TRUE);
  gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(combo), text, "text", kTextColumn);
  // A `selected` outside the list falls back to the first line: with 3 items, both 3 and -1 select
  // 0. An empty list leaves the active index at -1, and OK then gives no result.
  if (!items.empty())
    gtk_combo_box_set_active(
        GTK_COMBO_BOX(combo),
        selected >= 0 && selected < static_cast<int>(items.size()) ? selected : 0);
  gtk_box_pack_start(GTK_BOX(content(dialog)), combo, FALSE, FALSE, 0);
  add_ok_cancel(dialog);
  gtk_widget_show_all(dialog);
  std::optional<int> result;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK &&
      gtk_combo_box_get_active(GTK_COMBO_BOX(combo)) >= 0)
    result = gtk_combo_box_get_active(GTK_COMBO_BOX(combo));
  return result;
}

std::optional<std::string> GtkBackend::choose_folder_dialog(const std::string& title) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      sjis_to_utf8(title).c_str(), dialog_parent(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
      own_text_utf8("キャンセル").c_str(), GTK_RESPONSE_CANCEL, own_text_utf8("開く(_O)").c_str(),
      GTK_RESPONSE_ACCEPT, nullptr);
  DialogGuard guard{dialog};
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  // It opens where the program was started, and a folder shown with nothing selected
  // in it is the folder chosen.
  gchar* here = g_get_current_dir();
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), here);
  g_free(here);
  std::optional<std::string> result;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    // GTK returns a newly allocated path, or null when the choice has no local one. The string
    // copies it before it is freed.
    if (char* folder = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      result = folder;  // the file system's own bytes
      g_free(folder);
    }
  }
  return result;
}

}  // namespace platform

}  // namespace tavorin
