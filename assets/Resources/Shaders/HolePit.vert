// The hole's wall (a cylinder of diameter 1 and height 2, scaled with the hole): passes
// on how deep below the rim each point lies, in hole diameters, so the wall darkens the
// same way at every size of the hole.
// It reads the hole's size from its model matrix:
// @unmerged
#include "Include/Vertex.glsl"

out vec4 v_Color;
out float v_Depth;  // below the rim, in diameters of the hole

void main() {
    v_Color = a_Color;
    float diameter = length(i_Model[0].xyz);
    float height = 2.0 * length(i_Model[1].xyz);
    v_Depth = (1.0 - a_UV.y) * height / max(diameter, 1e-4);
    gl_Position = u_ViewProj * (i_Model * vec4(a_Position, 1.0));
}
