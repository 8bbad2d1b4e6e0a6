// Depth of shadow casters as the sun sees them.
layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 i_Model;

uniform mat4 u_LightViewProj;

void main() { gl_Position = u_LightViewProj * (i_Model * vec4(a_Position, 1.0)); }
