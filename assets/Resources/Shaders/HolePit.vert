// The hole's wall: the unlit vertex stage, with the wall's height in v_UV.y.
#include "Unlit.vert"
