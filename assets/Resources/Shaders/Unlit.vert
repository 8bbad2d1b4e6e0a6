// Unlit: colour without lighting (markers, debug shapes, tests).
#include "Include/Vertex.glsl"

out vec4 v_Color;
out vec2 v_UV;

void main() {
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = u_ViewProj * (i_Model * vec4(a_Position, 1.0));
}
