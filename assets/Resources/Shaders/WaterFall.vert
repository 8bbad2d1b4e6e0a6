// WaterFall: the curtain a lake pours over the hole's rim. The sheet's own coordinates go to
// the fragment stage: x across the chord (-0.5 to 0.5), y from the lip (0) down (-1).
// It reads the sheet's own coordinates:
// @unmerged
#include "Include/Vertex.glsl"

out vec3 v_WorldPos;
out vec4 v_Color;
out vec2 v_Sheet;

void main() {
    vec4 world = i_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Color = a_Color;
    v_Sheet = a_Position.xy;
    gl_Position = u_ViewProj * world;
}
