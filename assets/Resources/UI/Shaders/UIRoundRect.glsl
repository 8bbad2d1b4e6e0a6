// Rounded rectangle for the screens' panels, buttons, badges and the joystick: the image's
// colour (times its texture) inside a rectangle with round corners and an anti-aliased
// edge. Sizes are fractions of the rectangle's shorter side, so a shape looks the same at
// any screen size. Give every material all three values: images that share the shader
// share its uniforms, so a value left out keeps what the image drawn before set.
//   _Corner   corner radius (0: square corners, 0.5: a pill, or a circle on a square)
//   _Outline  0: filled; above 0: only a ring of that width along the edge
//   _Soft     edge blur (0: crisp; shadows use a wide blur that fades out at the edge)
#ifdef VERTEX
#include "Include/UIVertex.glsl"
#endif

#ifdef FRAGMENT
precision highp float;
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 u_rectPixels;
uniform float _Corner;
uniform float _Outline;
uniform float _Soft;
out vec4 fragColor;
void main() {
    // Signed distance in pixels to the rounded rectangle's edge (negative inside).
    float side = min(u_rectPixels.x, u_rectPixels.y);
    vec2 halfSize = 0.5 * u_rectPixels;
    vec2 p = (v_local - 0.5) * u_rectPixels;
    float r = clamp(_Corner, 0.0, 0.5) * side;
    vec2 q = abs(p) - halfSize + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    // Crisp: a one-pixel ramp across the edge. Soft: fades in over `blur` pixels inside the
    // edge, so nothing is cut off where the quad ends.
    float blur = max(_Soft * side, 1.0);
    float cover = _Soft > 0.0 ? smoothstep(0.0, blur, -d) : clamp(0.5 - d, 0.0, 1.0);
    if (_Outline > 0.0) cover *= clamp(0.5 + _Outline * side + d, 0.0, 1.0);
    vec4 c = texture(u_texture, v_uv) * v_color;
    fragColor = vec4(c.rgb, c.a * cover);
}
#endif
