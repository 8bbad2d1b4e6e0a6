// Default UI shader: the texture (white for plain images, glyph coverage for text) times
// the vertex colour. Positions arrive in screen pixels, origin bottom-left.
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv;
in vec2 a_local;
in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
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
