// Lit: vertex-coloured low-poly surfaces (models), lit by the sun with shadows.
#include "Include/Vertex.glsl"

out vec3 v_WorldPos;
out vec4 v_Color;
out vec2 v_UV;

void main() {
    vec4 world = i_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = u_ViewProj * world;
}
