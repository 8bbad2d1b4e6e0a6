// Vertex inputs shared by every mesh shader (fixed locations, see engine/render/Shader.h)
// and the camera's global values. i_Model is per instance: the renderer's local-to-world
// matrix (identity for meshes the renderer merged into world space).
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 i_Model;

uniform mat4 u_ViewProj;
