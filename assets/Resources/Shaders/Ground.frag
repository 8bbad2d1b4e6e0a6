// The atlas is made of top-level tiles of 128 x 128 pixels (pixel (0, 0) at the image's
// bottom-left). A cell shows pixels [begin, begin + span) of its tile; a refined cell
// shows its part of its top-level cell's tile. The rotation turns the whole top-level tile
// about its centre, counter-clockwise seen from above (x right, z up) by one quarter per
// step, so the children of a turned cell still fit together into their parent's image.
//
// The atlas may store each tile with _Pad pixels of border around it (the tile's edge
// continued outward), so that mipmaps and filtering never mix neighbouring tiles: tile
// (i, j) then sits at (i, j) x (128 + 2 _Pad) + _Pad in the image. The level of detail is
// chosen here, kept at most where the border still holds a whole texel, and biased a
// little toward sharpness for the road markings.
// @default _Color 1 1 1 1
// @default _Pad 0
// @default _Count 128
// @default _Cos 1
#include "Include/Lighting.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Pad;  // border pixels around each tile in the image

in vec3 v_WorldPos;
in vec2 v_UV;
flat in vec3 v_Square;
flat in vec2 v_Turn;
out vec4 fragColor;

const float kTile = 128.0;

void main() {
    vec2 begin = v_Square.xy;
    vec2 tile = floor((begin + 0.5) / kTile) * kTile;
    // Position in the top-level tile, from its centre, in pixels.
    vec2 p = begin + v_UV * v_Square.z - tile - 0.5 * kTile;
    // Turning the image by +angle means sampling at the point turned by -angle.
    vec2 s = vec2(v_Turn.y * p.x + v_Turn.x * p.y, -v_Turn.x * p.x + v_Turn.y * p.y);
    vec2 slot = tile / kTile * (kTile + 2.0 * _Pad) + _Pad;
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec4 albedo;
    if (_Pad > 0.0) {
        vec2 pixel = slot + 0.5 * kTile + s;
        vec2 dx = dFdx(pixel), dy = dFdy(pixel);
        float lod = 0.5 * log2(max(max(dot(dx, dx), dot(dy, dy)), 1e-8)) - 0.35;
        lod = clamp(lod, 0.0, log2(_Pad));
        albedo = textureLod(_MainTex, pixel / size, lod) * _Color;
    } else {
        // Without a border, stay half a pixel inside the tile so filtering never reads a
        // neighbouring tile.
        s = clamp(s, vec2(-0.5 * kTile + 0.5), vec2(0.5 * kTile - 0.5));
        albedo = texture(_MainTex, (slot + 0.5 * kTile + s) / size) * _Color;
    }
    fragColor = vec4(LitColor(albedo.rgb, v_WorldPos), 1.0);
}
