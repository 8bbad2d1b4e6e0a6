// A soft shade around the hole: the unlit vertex stage (the disc's uv from its centre).
#include "Unlit.vert"
