# Tests of controls, drawing, gestures, web view, map view and the gallery.
