/*
 * Queries the current context's fixed-function state and sets it again in whichever context is
 * current later. ReadGlState first asks CarriesOver, which turns down states the copy does not
 * describe, then fills a GlStateCopy, leaving lights and materials to ReadLights. ApplyGlState
 * replays the copy through ApplyLights and Switch. Some conditions CarriesOver insists on, such as
 * the depth function, are not stored but set as constants by ApplyGlState, so the two must change
 * together.
 */
#include "render/GlStateCopy.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace psiview::render {

namespace {

bool On(GLenum what) {
  return glIsEnabled(what) == GL_TRUE;
}

// For queries that return one value: GL_VIEWPORT or GL_POLYGON_MODE would write past value. A
// query GL rejects leaves the 0 it started with.
int Integer(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

// A texture target switched on with no image to take colours from (the default
// object, never given one) textures nothing: GL draws as with it off.
bool TexturesSomething(GLenum target, GLenum binding) {
  if (!On(target))
    return false;
  GLint width = 0;
  glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
  // A named texture counts even when its level 0 is empty; the default object (binding 0) counts
  // only once level 0 has a width.
  return Integer(binding) != 0 || width != 0;
}

// States a copy does not carry: a draw in any of them stays in its own context.
bool CarriesOver() {
  // Feedback (vector pictures) and selection see only what this context draws.
  if (Integer(GL_RENDER_MODE) != GL_RENDER ||
      TexturesSomething(GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D) ||
      TexturesSomething(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D))
    return false;
  for (const GLenum off :
       {GLenum{GL_ALPHA_TEST}, GLenum{GL_STENCIL_TEST}, GLenum{GL_SCISSOR_TEST},
        GLenum{GL_POLYGON_OFFSET_FILL}, GLenum{GL_POLYGON_STIPPLE}, GLenum{GL_POLYGON_SMOOTH},
        GLenum{GL_COLOR_LOGIC_OP}, GLenum{GL_TEXTURE_GEN_S}, GLenum{GL_TEXTURE_GEN_T}})
    if (On(off))
      return false;
  for (int plane = 0; plane < 6; ++plane)
    if (On(static_cast<GLenum>(GL_CLIP_PLANE0 + plane)))
      return false;
  // GL returns two modes here, front then back, so Integer cannot be used.
  GLint polygonMode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  GLboolean colorMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  GLboolean depthMask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  // The merge reads and writes the colours as bytes: they must be all the buffer holds.
  for (const GLenum bits : {GLenum{GL_RED_BITS}, GLenum{GL_GREEN_BITS}, GLenum{GL_BLUE_BITS}})
    if (Integer(bits) != 8)
      return false;
  // The factors matter only while blending is on. ApplyGlState sets this same pair without
  // looking, so another pair must be refused here.
  const bool blendAsAlpha = !On(GL_BLEND) || (Integer(GL_BLEND_SRC) == GL_SRC_ALPHA &&
                                              Integer(GL_BLEND_DST) == GL_ONE_MINUS_SRC_ALPHA);
  return polygonMode[0] == GL_FILL && polygonMode[1] == GL_FILL && colorMask[0] == GL_TRUE &&
         colorMask[1] == GL_TRUE && colorMask[2] == GL_TRUE && colorMask[3] == GL_TRUE &&
         On(GL_DEPTH_TEST) && Integer(GL_DEPTH_FUNC) == GL_LESS && depthMask == GL_TRUE &&
         blendAsAlpha;
}

// Fills the lights and materials of s. Disabled lights are read too, so the copy does not depend
// on which are on. Eight is the number of lights GL guarantees and the size of s.Lights.
void ReadLights(GlStateCopy &s) {
  for (int i = 0; i < 8; ++i) {
    const auto light = static_cast<GLenum>(GL_LIGHT0 + i);
    GlStateCopy::Light &l = s.Lights[static_cast<std::size_t>(i)];
    l.On = On(light);
    glGetLightfv(light, GL_AMBIENT, l.Ambient.data());
    glGetLightfv(light, GL_DIFFUSE, l.Diffuse.data());
    glGetLightfv(light, GL_SPECULAR, l.Specular.data());
    glGetLightfv(light, GL_POSITION, l.Position.data()); // in eye coordinates
    glGetLightfv(light, GL_SPOT_DIRECTION, l.SpotDirection.data());
    glGetLightfv(light, GL_SPOT_EXPONENT, &l.SpotExponent);
    glGetLightfv(light, GL_SPOT_CUTOFF, &l.SpotCutoff);
    // Constant, linear, quadratic: ApplyLights relies on this order.
    glGetLightfv(light, GL_CONSTANT_ATTENUATION, &l.Attenuation[0]);
    glGetLightfv(light, GL_LINEAR_ATTENUATION, &l.Attenuation[1]);
    glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &l.Attenuation[2]);
  }
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, s.LightModelAmbient.data());
  s.TwoSide = Integer(GL_LIGHT_MODEL_TWO_SIDE);
  s.LocalViewer = Integer(GL_LIGHT_MODEL_LOCAL_VIEWER);
  s.ColorControl = Integer(GL_LIGHT_MODEL_COLOR_CONTROL);
  // Index 0 is the front face and 1 the back, here and in ApplyLights.
  const GLenum faces[2] = {GL_FRONT, GL_BACK};
  for (std::size_t f = 0; f < 2; ++f) {
    GlStateCopy::Material &m = s.Materials[f];
    glGetMaterialfv(faces[f], GL_AMBIENT, m.Ambient.data());
    glGetMaterialfv(faces[f], GL_DIFFUSE, m.Diffuse.data());
    glGetMaterialfv(faces[f], GL_SPECULAR, m.Specular.data());
    glGetMaterialfv(faces[f], GL_EMISSION, m.Emission.data());
    glGetMaterialfv(faces[f], GL_SHININESS, &m.Shininess);
  }
}

// Counterpart of ReadLights. It leaves the matrix mode at model-view with the identity loaded, so
// the caller must load the real model-view matrix afterwards.
void ApplyLights(const GlStateCopy &s) {
  // Positions and spot directions were read in eye coordinates: set them so.
  glMatrixMode(GL_MODELVIEW);
  // GL multiplies a light's position by the model-view matrix current at the call. With a
  // translation of -10 in z still loaded, a light read at eye z 5 would land at -5; the identity
  // keeps it at 5.
  glLoadIdentity();
  for (int i = 0; i < 8; ++i) {
    const auto light = static_cast<GLenum>(GL_LIGHT0 + i);
    const GlStateCopy::Light &l = s.Lights[static_cast<std::size_t>(i)];
    glLightfv(light, GL_AMBIENT, l.Ambient.data());
    glLightfv(light, GL_DIFFUSE, l.Diffuse.data());
    glLightfv(light, GL_SPECULAR, l.Specular.data());
    glLightfv(light, GL_POSITION, l.Position.data());
    glLightfv(light, GL_SPOT_DIRECTION, l.SpotDirection.data());
    glLightf(light, GL_SPOT_EXPONENT, l.SpotExponent);
    glLightf(light, GL_SPOT_CUTOFF, l.SpotCutoff);
    glLightf(light, GL_CONSTANT_ATTENUATION, l.Attenuation[0]);
    glLightf(light, GL_LINEAR_ATTENUATION, l.Attenuation[1]);
    glLightf(light, GL_QUADRATIC_ATTENUATION, l.Attenuation[2]);
    // Set both ways, since a context used for an earlier draw may still have the light on.
    if (l.On)
      glEnable(light);
    else
      glDisable(light);
  }
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, s.LightModelAmbient.data());
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, s.TwoSide);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, s.LocalViewer);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, s.ColorControl);
  const GLenum faces[2] = {GL_FRONT, GL_BACK};
  for (std::size_t f = 0; f < 2; ++f) {
    // Needs GL_COLOR_MATERIAL off: while it is on, GL ignores glMaterial for the parameters that
    // track the colour.
    const GlStateCopy::Material &m = s.Materials[f];
    glMaterialfv(faces[f], GL_AMBIENT, m.Ambient.data());
    glMaterialfv(faces[f], GL_DIFFUSE, m.Diffuse.data());
    glMaterialfv(faces[f], GL_SPECULAR, m.Specular.data());
    glMaterialfv(faces[f], GL_EMISSION, m.Emission.data());
    glMaterialf(faces[f], GL_SHININESS, m.Shininess);
  }
}

// Sets the switch in both directions, so nothing is left over from a state applied to the same
// context before.
void Switch(GLenum what, bool on) {
  if (on)
    glEnable(what);
  else
    glDisable(what);
}

} // namespace

// Only queries GL, so the context stays as it was. Both refusals come before the bulk of the
// reading.
std::optional<GlStateCopy> ReadGlState() {
  if (!CarriesOver())
    return std::nullopt;
  GlStateCopy s;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Only the size is stored, because ApplyGlState places the viewport at the origin. An empty
  // viewport is refused as well.
  if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] <= 0 || viewport[3] <= 0)
    return std::nullopt;
  s.Width = viewport[2];
  s.Height = viewport[3];
  glGetFloatv(GL_PROJECTION_MATRIX, s.Projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, s.ModelView.data());
  glGetFloatv(GL_DEPTH_RANGE, s.DepthRange.data());
  s.Lighting = On(GL_LIGHTING);
  s.ColorMaterial = On(GL_COLOR_MATERIAL);
  s.Normalize = On(GL_NORMALIZE);
  s.RescaleNormal = On(GL_RESCALE_NORMAL);
  s.Fog = On(GL_FOG);
  s.CullFace = On(GL_CULL_FACE);
  s.Dither = On(GL_DITHER);
  s.Blend = On(GL_BLEND);
  s.ColorMaterialFace = Integer(GL_COLOR_MATERIAL_FACE);
  s.ColorMaterialParameter = Integer(GL_COLOR_MATERIAL_PARAMETER);
  s.ShadeModel = Integer(GL_SHADE_MODEL);
  s.CullFaceMode = Integer(GL_CULL_FACE_MODE);
  s.FrontFace = Integer(GL_FRONT_FACE);
  ReadLights(s);
  s.FogMode = Integer(GL_FOG_MODE);
  s.FogHint = Integer(GL_FOG_HINT);
  glGetFloatv(GL_FOG_START, &s.FogStart);
  glGetFloatv(GL_FOG_END, &s.FogEnd);
  glGetFloatv(GL_FOG_DENSITY, &s.FogDensity);
  glGetFloatv(GL_FOG_COLOR, s.FogColor.data());
  // ApplyGlState does not use this: depth bits belong to the framebuffer, and SplitDraw creates
  // its workers' depth buffers from it.
  s.DepthBits = Integer(GL_DEPTH_BITS);
  return s;
}

// Expects the target framebuffer to be bound already, and does not clear it. Unlike ReadGlState it
// has no failure result.
void ApplyGlState(const GlStateCopy &s) {
  glViewport(0, 0, s.Width, s.Height);
  glDepthRange(s.DepthRange[0], s.DepthRange[1]);
  // Not in the copy: CarriesOver accepts only this depth test, with writes on.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // The materials first: colour material then tracks the vertices' colours over them.
  glDisable(GL_COLOR_MATERIAL);
  ApplyLights(s);
  // Face and parameter are chosen before the switch goes on, because enabling colour material at
  // once copies the current colour into whatever is tracked. With the defaults still set, that
  // could overwrite materials ApplyLights has just loaded.
  glColorMaterial(static_cast<GLenum>(s.ColorMaterialFace),
                  static_cast<GLenum>(s.ColorMaterialParameter));
  Switch(GL_COLOR_MATERIAL, s.ColorMaterial);
  Switch(GL_LIGHTING, s.Lighting);
  Switch(GL_NORMALIZE, s.Normalize);
  Switch(GL_RESCALE_NORMAL, s.RescaleNormal);
  Switch(GL_CULL_FACE, s.CullFace);
  Switch(GL_DITHER, s.Dither);
  // Set even when blending is off, where the factors have no effect.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Switch(GL_BLEND, s.Blend);
  glCullFace(static_cast<GLenum>(s.CullFaceMode));
  glFrontFace(static_cast<GLenum>(s.FrontFace));
  glShadeModel(static_cast<GLenum>(s.ShadeModel));
  glFogi(GL_FOG_MODE, s.FogMode);
  glHint(GL_FOG_HINT, static_cast<GLenum>(s.FogHint));
  glFogf(GL_FOG_START, s.FogStart);
  glFogf(GL_FOG_END, s.FogEnd);
  glFogf(GL_FOG_DENSITY, s.FogDensity);
  glFogfv(GL_FOG_COLOR, s.FogColor.data());
  Switch(GL_FOG, s.Fog);
  // The matrices come last, since ApplyLights has replaced the model-view with the identity. The
  // matrix mode ends at model-view.
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(s.Projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(s.ModelView.data());
}

} // namespace psiview::render
