// The vertex stage of every UI shader: positions arrive in screen pixels (origin
// bottom-left); the quad's texture coordinates, its 0..1 position across the element's
// rectangle (v_local) and the vertex colour go on to the fragment stage, which reads what
// it needs of them. Input locations: see engine/render/ScreenDraw.h.
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_local;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_local = a_local;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
