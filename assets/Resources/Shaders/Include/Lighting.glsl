// Lighting of the low-poly town: one sun with a soft shadow map, hemispheric ambient light
// and flat faces (the normal of each triangle from screen-space derivatives, so shared
// vertices still shade faceted).
uniform vec4 u_LightDir;       // xyz: the direction the sunlight travels
uniform vec4 u_LightColor;     // rgb: colour x intensity
uniform vec4 u_AmbientSky;     // ambient from above
uniform vec4 u_AmbientGround;  // ambient from below
uniform mat4 u_ShadowMatrix;   // world to shadow-map coordinates and depth (0..1)
uniform vec4 u_ShadowParams;   // strength (0: no shadows), depth bias, texel size, soft (1) / hard (0)
uniform sampler2DShadow u_ShadowMap;

vec3 FlatNormal(vec3 worldPos) {
    // World axes are left-handed, hence dFdy x dFdx for a normal facing the viewer.
    return normalize(cross(dFdy(worldPos), dFdx(worldPos)));
}

// 1 where the sun reaches `worldPos`, less in shadow.
float SunVisibility(vec3 worldPos, float nDotL) {
    if (u_ShadowParams.x <= 0.0) return 1.0;
    vec4 s = u_ShadowMatrix * vec4(worldPos, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces grazed by the light need more bias against self-shadowing.
    float z = p.z - u_ShadowParams.y * (1.0 + 3.0 * (1.0 - nDotL));
    float lit;
    if (u_ShadowParams.w > 0.5) {
        // 3x3 taps, each a hardware 2x2 comparison: a soft edge about 4 texels wide.
        float t = u_ShadowParams.z * 1.25;
        lit = 0.0;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y) lit += texture(u_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * t, z));
        lit /= 9.0;
    } else {
        lit = texture(u_ShadowMap, vec3(p.xy, z));
    }
    return mix(1.0 - u_ShadowParams.x, 1.0, lit);
}

vec3 LitColor(vec3 albedo, vec3 worldPos) {
    vec3 n = FlatNormal(worldPos);
    float nDotL = max(dot(n, -u_LightDir.xyz), 0.0);
    vec3 ambient = mix(u_AmbientGround.rgb, u_AmbientSky.rgb, n.y * 0.5 + 0.5);
    vec3 sun = u_LightColor.rgb * nDotL * SunVisibility(worldPos, nDotL);
    return albedo * (ambient + sun);
}
