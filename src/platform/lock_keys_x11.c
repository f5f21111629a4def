/* The X keyboard extension's named indicators, read in C: X11's headers
 * define macros (None, Bool, KeyPress, ...) that Qt's headers use as names,
 * so they stay out of the C++ sources and their unity batches. */
#include <X11/XKBlib.h>

int halcyraNamedIndicator(void* display, const char* name) {
    Display* x = (Display*)display;
    /* The indicators by name: their places differ from one keyboard map to another. */
    const Atom atom = XInternAtom(x, name, False);
    Bool on = False;
    if (atom == 0 || !XkbGetNamedIndicator(x, atom, NULL, &on, NULL, NULL)) return -1;
    return on != False;
}
