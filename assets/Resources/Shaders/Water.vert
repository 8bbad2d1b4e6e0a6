// Water: the lakes' surface. The disc's own coordinates go to the fragment stage (the shore
// is where they reach 0.5); the surface is lifted a little above the ground in world units,
// so a lake drained nearly to nothing still lies over the ground rather than in it.
// _Hole (per lake): x, z and radius of the hole where it overlaps the lake, radius 0 when it
// does not; no water is drawn over the hole.
// It reads the disc's own coordinates:
// @unmerged
#include "Include/Vertex.glsl"

in vec4 _Hole;

out vec3 v_WorldPos;
out vec4 v_Color;
out vec2 v_Disc;
flat out vec4 v_Hole;

void main() {
    vec4 world = i_Model * vec4(a_Position, 1.0);
    world.y += 0.03;
    v_WorldPos = world.xyz;
    v_Color = a_Color;
    v_Disc = a_Position.xz;
    v_Hole = _Hole;
    gl_Position = u_ViewProj * world;
}
