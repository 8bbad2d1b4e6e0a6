// Default UI shader: the texture (white for plain images, glyph coverage for text) times
// the vertex colour.
#ifdef VERTEX
#include "Include/UIVertex.glsl"
#endif

#ifdef FRAGMENT
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = texture(u_texture, v_uv) * v_color;
}
#endif
