// End-of-time effect: a soft glow along the image's edges that widens with _Width (0: none;
// each unit adds 4% of the rectangle's shorter side), strongest at the edge and fading out
// smoothly toward the middle. The image's colour tints the glow.
#ifdef VERTEX
#include "Include/UIVertex.glsl"
#endif

#ifdef FRAGMENT
precision highp float;  // full-screen distances overflow half floats
in vec2 v_local;
in vec4 v_color;
uniform vec2 u_rectPixels;
uniform float _Width;
out vec4 fragColor;
void main() {
    vec2 px = v_local * u_rectPixels;
    float edge = min(min(px.x, u_rectPixels.x - px.x), min(px.y, u_rectPixels.y - px.y));
    float band = max(_Width, 0.0) * 0.04 * min(u_rectPixels.x, u_rectPixels.y);
    float t = band > 0.0 ? clamp(1.0 - edge / band, 0.0, 1.0) : 0.0;
    float glow = t * t * t;
    fragColor = vec4(v_color.rgb, v_color.a * glow);
}
#endif
