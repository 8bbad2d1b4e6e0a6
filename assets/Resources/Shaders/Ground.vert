// Ground: one cell of the ground grid showing its square of the ground atlas.
//
// Per instance (property block of the cell): _OffsetX, _OffsetY — the pixel where the
// cell's square starts in the atlas; _Count — the square's side in pixels; _Sin, _Cos —
// sine and cosine of the cell's rotation in quarter turns. The uv runs from (0, 0) at the
// cell's corner at minimum x and z to (1, 1) at maximum x and z.
#include "Include/Vertex.glsl"

in float _OffsetX;
in float _OffsetY;
in float _Count;
in float _Sin;
in float _Cos;

out vec3 v_WorldPos;
out vec2 v_UV;
flat out vec3 v_Square;  // begin pixel x, y; span in pixels
flat out vec2 v_Turn;    // sin, cos

void main() {
    vec4 world = i_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_UV = a_UV;
    v_Square = vec3(_OffsetX, _OffsetY, _Count);
    v_Turn = vec2(_Sin, _Cos);
    gl_Position = u_ViewProj * world;
}
