#pragma once
// The fixed-function state an opaque, lit, fogged, depth-tested draw goes by, read
// from the current context and set in another one, so that the same vertices give
// there the same pixels and depths. Read returns nothing when the current state
// holds something not carried over (feedback or selection mode, a texture, stencil,
// alpha test, scissor, clip planes, polygon offset or stipple, a depth test other
// than GL_LESS with writes, a masked colour, colours of other than 8 bits, a viewport
// not at the origin): a draw in that state stays where it is.
#include <array>
#include <optional>

namespace psiview::render {

struct GlStateCopy {
  struct Light {
    bool On = false;
    std::array<float, 4> Ambient{}, Diffuse{}, Specular{}, Position{};
    std::array<float, 3> SpotDirection{};
    float SpotExponent = 0, SpotCutoff = 180;
    std::array<float, 3> Attenuation{};
  };
  struct Material {
    std::array<float, 4> Ambient{}, Diffuse{}, Specular{}, Emission{};
    float Shininess = 0;
  };
  int Width = 0, Height = 0; // the viewport, from the origin
  std::array<float, 16> Projection{}, ModelView{};
  std::array<float, 2> DepthRange{};
  bool Lighting = false, ColorMaterial = false, Normalize = false, RescaleNormal = false;
  bool Fog = false, CullFace = false, Dither = false;
  bool Blend = false; // by source alpha: its arithmetic rounds as unblended colours do not
  int ColorMaterialFace = 0, ColorMaterialParameter = 0, ShadeModel = 0;
  int CullFaceMode = 0, FrontFace = 0;
  std::array<float, 4> LightModelAmbient{};
  int TwoSide = 0, LocalViewer = 0, ColorControl = 0;
  std::array<Light, 8> Lights;
  std::array<Material, 2> Materials; // front, back
  int FogMode = 0, FogHint = 0;
  float FogStart = 0, FogEnd = 1, FogDensity = 1;
  std::array<float, 4> FogColor{};
  int DepthBits = 0;
};

// The current context's state, or nothing when it is not one to carry over.
std::optional<GlStateCopy> ReadGlState();

// Sets state in the current context: matrices, viewport, lights, materials, fog,
// the depth test; the rest as a new context has it.
void ApplyGlState(const GlStateCopy &state);

} // namespace psiview::render
