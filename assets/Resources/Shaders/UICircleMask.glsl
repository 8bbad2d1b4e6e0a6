// Loading mask: the image's colour covers its rectangle except for a round hole in the
// middle. _Radius -1 or 0: the hole spans the whole rectangle (nothing drawn); 1: no hole
// (fully covered); in between the hole shrinks from the corners toward the centre.
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv;
in vec2 a_local;
in vec4 a_color;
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
#endif

#ifdef FRAGMENT
precision highp float;  // full-screen distances overflow half floats
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 u_rectPixels;
uniform float _Radius;
out vec4 fragColor;
void main() {
    // Distance from the centre in pixels, against half the diagonal (plus the soft edge,
    // so that at 0 not even the corners are touched).
    vec2 p = (v_local - 0.5) * u_rectPixels;
    float reach = 0.5 * length(u_rectPixels) + 2.0;
    float hole = (1.0 - clamp(_Radius, 0.0, 1.0)) * reach;
    float cover = smoothstep(hole - 1.5, hole + 1.5, length(p));
    if (_Radius >= 1.0) cover = 1.0;
    vec4 c = texture(u_texture, v_uv) * v_color;
    fragColor = vec4(c.rgb, c.a * cover);
}
#endif
