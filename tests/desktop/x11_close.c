/* Asks the top-level window of a process to close, as a window manager's close button
 * does (WM_DELETE_WINDOW), so desktop tests can reach the quit question:
 *     x11_close PID
 * Exits 1 when the process has no window. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

static long window_pid(Display *d, Window w, Atom pid_atom) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = NULL;
  long pid = -1;
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data && count == 1)
    pid = (long)*(unsigned long *)data;
  if (data) XFree(data);
  return pid;
}

static Window find(Display *d, Window root, Atom pid_atom, long pid) {
  Window parent, *children = NULL, found = 0;
  unsigned int n = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes attributes;
    /* GDK also gives its hidden leader window the process id: take the mapped one. */
    if (window_pid(d, children[i], pid_atom) == pid &&
        XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
      found = children[i];
    else
      found = find(d, children[i], pid_atom, pid);
  }
  if (children) XFree(children);
  return found;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: x11_close PID\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (!d) return 1;
  Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  Window w = find(d, DefaultRootWindow(d), pid_atom, atol(argv[1]));
  if (!w) return 1;
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
  XCloseDisplay(d);
  return 0;
}
