// The sky behind the scene: a gradient from the horizon up to the zenith, and down to the
// colour below the horizon, by the direction of each pixel's view ray.
uniform mat4 u_InvViewProj;
uniform vec4 u_CameraPos;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyBottom;

in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec4 far = u_InvViewProj * vec4(v_UV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_CameraPos.xyz);
    vec3 c = dir.y >= 0.0 ? mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(dir.y, 0.5))
                          : mix(u_SkyHorizon.rgb, u_SkyBottom.rgb, pow(-dir.y, 0.35));
    fragColor = vec4(c, 1.0);
}
